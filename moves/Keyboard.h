#pragma once

#include "app/FormState.h"

// Sees every typed character before the focused control does, and leaves it to that
// control. `code` is the character's code point. In manual play two pole keys make
// a move; during a demonstration only the space key counts.
void keyPress(FormState& f, char32_t code);
