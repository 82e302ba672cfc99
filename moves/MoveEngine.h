// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

#include <cstdint>

// Moves the top disk of `start` onto `goal` when the rules allow it, draws and logs
// it and updates the banner; during a demonstration it then waits for a space press.
// A screen reader is told the move, the banner and, in manual play, the board.
// Answers whether the move was made. A refused move changes nothing.
bool movedisk(FormState& f, std::int16_t start, std::int16_t goal);

// Logs a move ("record do"): appends its move-step line to List1, to be said.
void recorddo(FormState& f, std::int16_t n, std::int16_t start, std::int16_t goal);

// Says what has been gathered for a screen reader, then pumps events until a space
// press has arrived or the demonstration has ended.
void waitForSpace(FormState& f);
