// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

// Click of the "自动演示" box: when ticked, plays the whole solution one move per
// space press, then returns the window to manual play. A screen reader is told the
// prompt, each step as it is shown, and the board at the end.
void check1Click(FormState& f);

// Greys the side controls, or makes them usable again ("change state"): inverts
// the enabled state of each.
void changestate(FormState& f);
