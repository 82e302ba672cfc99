// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// The window's controls, as the design names them (app/ControlTable.h).
enum class Control;

// 0x00BBGGRR, blue in the high byte.
using Colour = std::uint32_t;
inline constexpr Colour black = 0x000000;
inline constexpr Colour blue = 0xFF0000;

// A keystroke: the key going down, or the keyboard repeating a key held down.
enum class Keystroke { Press, Repeat };

// A point on the drawing surface, in points from the top-left corner of the client area.
struct PointF {
    float x;
    float y;
};

// Everything the behaviour needs from the windowing toolkit. The Qt window implements
// it for real; the tests implement it with a fake that records and scripts.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // The window. Outer sizes are in twips, frame included.
    virtual void setWindowCaption(std::string_view text) = 0;
    virtual void setOuterWidth(int twips) = 0;
    virtual void setOuterHeight(int twips) = 0;
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    virtual void showWindow() = 0;

    // The retained drawing surface, in points.
    virtual Colour backColor() const = 0;
    virtual Colour foreColor() const = 0;
    virtual void line(PointF from, PointF to, Colour colour) = 0;
    virtual void outline(PointF corner1, PointF corner2, Colour colour) = 0;
    virtual void filledBox(PointF corner1, PointF corner2, Colour colour) = 0;

    // What a screen reader says of the board, after every move and reset.
    virtual void describeBoard(std::string_view text) = 0;
    // Has a screen reader say `words` at once, after what it is saying, without moving
    // the focus; nothing is shown. The words are texts the window shows.
    virtual void announce(std::string_view words) = 0;

    // Controls. Changing a check box's or option button's value raises its Click at
    // once, as a user's click would; setting the value it already has raises nothing.
    virtual void setText(Control control, std::string_view text) = 0;
    virtual void setWidth(Control control, int points) = 0;
    virtual void setVisible(Control control, bool visible) = 0;
    virtual bool isEnabled(Control control) const = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual bool isChecked(Control control) const = 0;
    virtual void setChecked(Control control, bool checked) = 0;

    // List boxes: items are kept in the order added, also while hidden.
    virtual void addItem(Control list, std::string_view text) = 0;
    virtual int itemCount(Control list) const = 0;
    virtual void clearItems(Control list) = 0;

    // A modal box with an information icon and one OK button.
    virtual void showAbout(std::string_view title, std::string_view text) = 0;

    // Dispatches pending window events, blocking until at least one has arrived.
    virtual void pumpEvents() = 0;
    // Ends the process at once, from wherever it is called.
    [[noreturn]] virtual void terminate() = 0;
};
