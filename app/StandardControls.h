// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AccessibleNames.h"
#include "app/ControlView.h"
#include "app/FormDesign.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Edition;

// The window's standard controls as the behaviour sees them, the same under every
// toolkit: each control's caption, value, enabled state, visibility and list lines, the
// rule of the Clicks, and where the focus waits while a control is greyed. Every change
// is shown at once on the toolkit's widgets through its ControlView; the toolkit reports
// the user's input back here, and this decides what it does.
class StandardControls {
public:
    // The controls as the design makes them, for the toolkit to show with showAll once
    // it has made its widgets.
    StandardControls(const Edition& edition, ControlView& view);
    // Shows every control as it is now: captions, visibility, enabled states and values.
    void showAll() const;

    // Raised with the control whose Click runs.
    std::function<void(Control)> onClick;

    const std::string& text(Control c) const { return at(c).text; }
    void setText(Control c, std::string_view text);
    // The width a label wraps at, in points: shown, not kept.
    void setWidth(Control c, int points);
    bool isVisible(Control c) const { return at(c).visible; }
    void setVisible(Control c, bool visible);
    bool isEnabled(Control c) const { return at(c).enabled; }
    // A control greyed while it has the focus hands it on to the move-step log, or to the
    // board where the log is hidden, and takes it back once it is usable again.
    void setEnabled(Control c, bool enabled);
    bool isChecked(Control c) const { return at(c).checked; }
    // Changing a check box's or option button's value raises its Click at once, as a
    // user's click would: selecting an option button first clears the one selected, whose
    // Click runs first. Setting the value a control has, or clearing the selected option
    // button (its group always has one), raises nothing.
    void setChecked(Control c, bool checked);

    // List boxes: lines are kept in the order added, also while hidden.
    const std::vector<std::string>& lines(Control list) const { return at(list).lines; }
    int itemCount(Control list) const { return static_cast<int>(lines(list).size()); }
    void addItem(Control list, std::string_view text);
    void clearItems(Control list);

    // The user's input, as the toolkit reports it. A click is a press, then the change of
    // value it made, if any, then the click itself; a key or a screen reader's action
    // that changes a value alone reports the change alone. Input on a greyed control
    // does nothing, and a value the toolkit changed on it is shown back as it was.
    void pressed(Control c);
    void changed(Control c, bool checked);
    // A push button's Click, and the selected option button's own Click where the click
    // changed no value.
    void clicked(Control c);
    // An arrow key on a disk-count button: step -1 for Left and Up, 1 for Right and Down.
    // It chooses the count beside it, as a click on that button does, and the focus goes
    // with it; past either end, or onto a greyed button, nothing.
    void arrowed(Control from, int step);

private:
    struct State {
        std::string text;
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        bool checkedAtPress = false;
        std::vector<std::string> lines;
    };

    State& at(Control c) { return controls_[static_cast<std::size_t>(c)]; }
    const State& at(Control c) const { return controls_[static_cast<std::size_t>(c)]; }
    void raise(Control c);
    void showValuesAgain();

    ControlView& view_;
    std::array<State, controlCount> controls_;
    // The control greyed while it had the focus, until it is usable again.
    std::optional<Control> greyedWithFocus_;
};
