// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

#include <cstdint>

enum class Control;

// Click of a disk-count button: when selected, sets the count and resets the board,
// also when the count stays the same, and a screen reader is told the new board.
void optionClick(FormState& f, Control button, std::int16_t disks);

// Click of "更多信息": shows or hides the three logs and sets the window's height.
void check2Click(FormState& f);

// Click of the about button.
void command1Click(FormState& f);

// The window is being closed: the process ends here, wherever the program is.
void formUnload(FormState& f);
