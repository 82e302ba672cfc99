// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ControlView.h"
#include "app/FormDesign.h"
#include "app/FormState.h"
#include "app/Toolkit.h"
#include "app/WindowView.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Edition;

// The program's one window as a web page: the controls as the browser's own elements,
// the board on one <canvas> at device pixels, and the toolkit operations that the
// behaviour calls. The page's listeners (page.js) only queue what happens; the pump
// takes it from that queue, waiting for the next event where there is none.
class Page : public Toolkit, public WindowView, public ControlView {
public:
    Page(const Edition& edition, std::string_view contactEmail);

    // The start-up, then the event loop, for as long as the page is open.
    [[noreturn]] void run();

    void showCaption(std::string_view text) override;
    void showOuterSize(int widthTwips, int heightTwips) override;
    void showWindow() override;

    void line(PointF from, PointF to, Colour colour) override;
    void outline(PointF corner1, PointF corner2, Colour colour) override;
    void filledBox(PointF corner1, PointF corner2, Colour colour) override;

    void describeBoard(std::string_view text) override;
    void announce(std::string_view words) override;

    void showText(Control control, std::string_view text) override;
    void showWidth(Control control, int points) override;
    void showVisible(Control control, bool visible) override;
    void showEnabled(Control control, bool enabled) override;
    void showChecked(Control control, bool checked) override;
    void showLineAdded(Control list, std::string_view text) override;
    void showLinesCleared(Control list) override;
    bool hasFocus(Control control) const override;
    void focus(Control control) override;
    void focusBoard() override;

    void showAbout(std::string_view title, std::string_view text) override;
    void pumpEvents() override;
    [[noreturn]] void terminate() override;

private:
    // One fill of the retained picture, in points, kept so that the picture can be drawn
    // again at another device pixel ratio.
    struct Fill {
        PointF corner1;
        PointF corner2;
        Colour colour;
    };

    void createControls();
    void dispatchPending();
    void activated(Control control, bool clicked);
    void listSelected(Control list, int row);
    void fill(const Fill& f);
    void fillDevice(const Fill& f) const;

    FormState state_;
    std::vector<Fill> picture_;
};
