// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A number as the logs write it: one blank before a number that is zero or more,
// "-" before a negative one.
std::string numText(long long n);

// The number of a log line: numbers below 10 get one extra blank in front, so that
// lines 1 to 99 line up three characters wide.
std::string lineNo(long long n);

// Adds `text` to the end of `list` behind the number of the new line; answers the
// line as the list shows it.
class StandardControls;
enum class Control;
std::string addNumberedLine(StandardControls& controls, Control list, const std::string& text);
