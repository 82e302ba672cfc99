// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ControlView.h"
#include "app/FormDesign.h"
#include "app/Toolkit.h"
#include "app/WindowView.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by terminate(): the process would have ended here.
struct Terminated {};

// Thrown when the behaviour waits for an event that the script never sends: the
// real program would hang there.
struct Stuck : std::logic_error {
    Stuck() : std::logic_error("pumped events with none left to come") {}
};

// The toolkit as the tests see it: the window and the controls as they were last shown, a
// picture of one cell per point, and an event pump that delivers one scripted event per call.
class FakeToolkit : public Toolkit, public WindowView, public ControlView {
public:
    static constexpr int pictureWidth = 660; // points; the base line ends at 640
    static constexpr int pictureHeight = 260;
    static constexpr Colour background = backColour;

    struct ControlState {
        std::string text;
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        int width = -1; // points, once the program set it
        std::vector<std::string> items;
    };

    FakeToolkit();

    // Each pump delivers the next of these, in order.
    std::deque<std::function<void()>> script;
    int pumps = 0;

    std::string caption;
    int outerW = 0;
    int outerH = 0;
    bool shown = false;
    int wipes = 0;                                  // fills that cover the whole picture
    std::vector<std::vector<Colour>> pictureAtWipe; // the picture each wipe destroyed
    std::vector<Control> clicks;                    // every Click raised, in order
    std::vector<std::pair<std::string, std::string>> aboutBoxes;

    ControlState& at(Control c) { return controls_[static_cast<std::size_t>(c)]; }
    const ControlState& at(Control c) const { return controls_[static_cast<std::size_t>(c)]; }
    Colour pixel(int x, int y) const { return picture_[static_cast<std::size_t>(y * pictureWidth + x)]; }
    const std::vector<Colour>& picture() const { return picture_; }

    void showCaption(std::string_view text) override { caption = text; }
    void showOuterSize(int widthTwips, int heightTwips) override
    {
        outerW = widthTwips;
        outerH = heightTwips;
    }
    void showWindow() override { shown = true; }

    void line(PointF from, PointF to, Colour colour) override;
    void outline(PointF corner1, PointF corner2, Colour colour) override;
    void filledBox(PointF corner1, PointF corner2, Colour colour) override;

    std::string boardDescription;
    void describeBoard(std::string_view text) override { boardDescription = text; }
    std::vector<std::string> announcements; // in the order said
    void announce(std::string_view words) override { announcements.emplace_back(words); }

    void showText(Control c, std::string_view text) override { at(c).text = text; }
    void showWidth(Control c, int points) override { at(c).width = points; }
    void showVisible(Control c, bool visible) override { at(c).visible = visible; }
    void showEnabled(Control c, bool enabled) override { at(c).enabled = enabled; }
    void showChecked(Control c, bool checked) override { at(c).checked = checked; }
    void showLineAdded(Control list, std::string_view text) override { at(list).items.emplace_back(text); }
    void showLinesCleared(Control list) override { at(list).items.clear(); }

    // The control with the focus; none for the board.
    std::optional<Control> focused;
    bool hasFocus(Control c) const override { return focused == c; }
    void focus(Control c) override { focused = c; }
    void focusBoard() override { focused.reset(); }

    void showAbout(std::string_view title, std::string_view text) override
    {
        aboutBoxes.emplace_back(title, text);
    }
    void pumpEvents() override;
    [[noreturn]] void terminate() override { throw Terminated{}; }

private:
    void fillCells(int x1, int y1, int x2, int y2, Colour colour);

    std::array<ControlState, controlCount> controls_;
    std::vector<Colour> picture_;
};
