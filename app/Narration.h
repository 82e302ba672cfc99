// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

#include <string_view>

// What a screen reader is told of what happens, in the texts the window shows for it.
// Texts are gathered as they are shown and said in one announcement when the program
// turns to the user: after a move, a refused pair or a reset, and before each wait for
// the space key. One announcement, because a screen reader may cut one short with the
// next.

// Adds `words` to what is to be said next.
void gather(FormState& f, std::string_view words);

// Says what has been gathered, if anything, and starts afresh.
void sayGathered(FormState& f);
