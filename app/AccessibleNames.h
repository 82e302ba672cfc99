// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormDesign.h"

#include <string_view>

// What a screen reader is told things are, the same in every toolkit.

// The board's picture, described; its name tells where the disks stand.
inline constexpr std::string_view boardDescription = "汉诺塔的三根柱子和盘片";

// Each log is named by the heading above it.
constexpr Control headingOf(Control list)
{
    switch (list) {
    case Control::List1:
        return Control::Label8;
    case Control::List2:
        return Control::Label9;
    default:
        return Control::Label10;
    }
}

// Where the focus waits while a demonstration greys the control that had it: where a
// pupil can follow the demonstration, not on the next control, which may be greyed too.
enum class FocusWait {
    MoveLog, // the move-step log, where it is shown
    Board,   // else the board, whose name tells where the disks stand
};

constexpr FocusWait whereFocusWaits(bool moveLogShown)
{
    return moveLogShown ? FocusWait::MoveLog : FocusWait::Board;
}
