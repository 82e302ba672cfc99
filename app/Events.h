// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"
#include "app/Toolkit.h"

// Where the toolkit's events enter the behaviour.

// The window's initialisation: runs once, before any user input is handled.
void formLoad(FormState& f);
// The Click of a check box, option button or push button.
void clickHandler(FormState& f, Control control);
// A typed character, seen before the focused control sees it.
void keyPressHandler(FormState& f, char32_t code, Keystroke stroke);
// A left click or tap on the window itself, in points from the client area's corner.
void boardClickHandler(FormState& f, PointF at);
// The close request: never refused, ends the process.
void closeHandler(FormState& f);
