// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

enum class Control;

// The controls as a toolkit shows them: each call shows on the toolkit's own widget what
// StandardControls has just decided, and decides nothing itself. Showing a value raises
// no Click; a toolkit whose widget reports a value it was told reports a value unchanged.
class ControlView {
public:
    virtual ~ControlView() = default;

    virtual void showText(Control control, std::string_view text) = 0;
    virtual void showWidth(Control control, int points) = 0;
    virtual void showVisible(Control control, bool visible) = 0;
    virtual void showEnabled(Control control, bool enabled) = 0;
    virtual void showChecked(Control control, bool checked) = 0;
    virtual void showLineAdded(Control list, std::string_view text) = 0;
    virtual void showLinesCleared(Control list) = 0;

    // Whether the control has the keyboard focus.
    virtual bool hasFocus(Control control) const = 0;
    virtual void focus(Control control) = 0;
    // The board's own object, which a screen reader names by where the disks stand.
    virtual void focusBoard() = 0;
};
