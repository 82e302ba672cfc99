// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

#include <cstdint>

// The recursive solver: moves the top `ndisk` disks from `start` to `goal` over `temp`, one movedisk at a
// time. Where the edition traces the recursion, every call also writes its call line
// and its execution line.
void Hanno(FormState& f, std::int16_t ndisk, std::int16_t start, std::int16_t goal, std::int16_t temp);
