// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

enum class Control;

// The window's start-up, and the Clicks of its controls as the toolkits raise them, each
// sent on to its control's handler. The toolkits' other events go to their handlers
// directly: a typed character to keyPress and a click on the board to boardClick
// (moves/Keyboard.h), the close request to formUnload (controls/SideControls.h).

// The window's initialisation: runs once, before any user input is handled.
void formLoad(FormState& f);
// The Click of a check box, option button or push button.
void clickHandler(FormState& f, Control control);
