// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormState.h"

#include <cstdint>
#include <string>

// 1 picks pole1, 2 picks pole2, any other number picks pole3.
Pole& poleArray(FormState& f, std::int16_t pole);

// The board reset ("init form"), back to the initial board: wipes the picture, the poles, the call register,
// the banner, the logs and the status labels, then draws all disks on pole 1. Leaves startNum, goalNum, the
// flags and diskCount alone.
void initform(FormState& f);

// The board in words, for a screen reader: the disks of each pole from the bottom up,
// "空" for an empty pole.
std::string boardText(const FormState& f);

// The solved check ("judge"): true when every disk stands on pole 3.
bool judgenum(const FormState& f);
