// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

#include <cstdint>
#include <string>
#include <string_view>

// The four arguments of one solver call as one text; equal texts mean equal calls.
std::string callKey(std::int16_t ndisk, std::int16_t start, std::int16_t goal, std::int16_t temp);

// Logs a call ("record call" of the recursion): a solver call begins, its line goes
// to List2, to be said with the next move, and its key to the register slot named by
// the line's number.
void recordcallrecuive(FormState& f, std::int16_t ndisk, std::int16_t start, std::int16_t goal,
                       std::int16_t temp);

// Logs an execution ("record do" of the recursion): a solver call has done its
// work, its line goes to List3, naming the call line it finishes, to be said with the
// next move or wait.
void recorddorecuive(FormState& f, std::int16_t ndisk, std::int16_t start, std::int16_t goal,
                     std::int16_t temp);

// The number of the call line that an execution line names ("对应第  4次调用" names 4),
// the first it names where it names several; 0 where it names none.
int callLineNamed(std::string_view executionLine);

// The row of the call log that selecting an execution line selects: the call line it
// finishes; -1 where it names none.
int callRowSelectedBy(std::string_view executionLine);
