// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ControlTable.h"
#include "app/FormState.h"
#include "app/ScreenReader.h"
#include "app/Toolkit.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Edition;

// The program's one window as a web page: the controls as the browser's own elements,
// the board on one <canvas> at device pixels, and the toolkit operations that the
// behaviour calls. The page's listeners (page.js) only queue what happens; the pump
// takes it from that queue, waiting for the next event where there is none.
class Page : public Toolkit {
public:
    Page(const Edition& edition, std::string_view contactEmail);

    // The start-up, then the event loop, for as long as the page is open.
    [[noreturn]] void run();

    void setWindowCaption(std::string_view text) override;
    void setOuterWidth(int twips) override;
    void setOuterHeight(int twips) override;
    int outerWidth() const override;
    int outerHeight() const override;
    void showWindow() override;

    Colour backColor() const override;
    Colour foreColor() const override;
    void line(PointF from, PointF to, Colour colour) override;
    void outline(PointF corner1, PointF corner2, Colour colour) override;
    void filledBox(PointF corner1, PointF corner2, Colour colour) override;

    void describeBoard(std::string_view text) override;
    void announce(std::string_view words) override;

    void setText(Control control, std::string_view text) override;
    void setWidth(Control control, int points) override;
    void setVisible(Control control, bool visible) override;
    bool isEnabled(Control control) const override;
    void setEnabled(Control control, bool enabled) override;
    bool isChecked(Control control) const override;
    void setChecked(Control control, bool checked) override;

    void addItem(Control list, std::string_view text) override;
    int itemCount(Control list) const override;
    void clearItems(Control list) override;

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
    void arrowed(Control from, int step);
    void listSelected(Control list, int row);
    void fill(const Fill& f);
    void fillDevice(const Fill& f) const;
    std::vector<std::string>& lines(Control list);
    const std::vector<std::string>& lines(Control list) const;

    FormState state_;
    std::array<bool, controlCount> checked_{};
    std::array<bool, controlCount> enabled_{};
    std::array<bool, controlCount> visible_{};
    std::array<std::vector<std::string>, logLists.size()> lines_; // in the order of logLists
    std::vector<Fill> picture_;
    GreyedFocus greyedFocus_;
};
