// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"
#include "app/Toolkit.h"

// Sees every typed character before the focused control does, and leaves it to that
// control. `code` is the character's code point. In manual play two pole keys make
// a move, and a screen reader is told the move or its refusal; during a demonstration
// only the space key counts. A key held down counts once: its repeats are no presses,
// so a held space makes one move of a demonstration, as a held pole key names its pole
// once.
void keyPress(FormState& f, char32_t code, Keystroke stroke);

// Where a click on the window stands for a key: on the board, between the top of the
// poles and the pole numbers under the base line. In manual play the column names the
// pole, split half-way between neighbouring poles; during a demonstration the whole
// board is the space key. 0 where the click is off the board.
char32_t keyOfBoardClick(const FormState& f, PointF at);

// A left click or tap on the window, in points: acts as the key it stands for,
// through the same handler as that key.
void boardClick(FormState& f, PointF at);
