// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Palette.h"

#include <string_view>

// A keystroke: the key going down, or the keyboard repeating a key held down.
enum class Keystroke { Press, Repeat };

// A point on the drawing surface, in points from the top-left corner of the client area.
struct PointF {
    float x;
    float y;
};

// What only the windowing toolkit can do for the behaviour: show the window, draw, give a
// screen reader its words, show the about box, pump the events and end. The window's own
// state is StandardWindow's and the controls' StandardControls' (app/), which a toolkit
// shows through its WindowView and ControlView; the colours are the design's
// (app/Palette.h). The Qt window and the page implement all three for real; the tests
// implement them with a fake that records and scripts.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Shows the window, as StandardWindow holds it, with its controls.
    virtual void showWindow() = 0;

    // The retained drawing surface, in points.
    virtual void line(PointF from, PointF to, Colour colour) = 0;
    virtual void outline(PointF corner1, PointF corner2, Colour colour) = 0;
    virtual void filledBox(PointF corner1, PointF corner2, Colour colour) = 0;

    // What a screen reader says of the board, after every move and reset.
    virtual void describeBoard(std::string_view text) = 0;
    // Has a screen reader say `words` at once, after what it is saying, without moving
    // the focus; nothing is shown. The words are texts the window shows.
    virtual void announce(std::string_view words) = 0;

    // A modal box with an information icon and one OK button.
    virtual void showAbout(std::string_view title, std::string_view text) = 0;

    // Dispatches pending window events, blocking until at least one has arrived.
    virtual void pumpEvents() = 0;
    // Ends the process at once, from wherever it is called.
    [[noreturn]] virtual void terminate() = 0;
};
