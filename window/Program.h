// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

struct Edition;

// Where the environment's locale has no UTF-8 character handling, chooses C.UTF-8 for
// it; called before the application is made.
void chooseUtf8CharacterHandling();

// Runs one program: its application, its window, its event loop, with UTF-8 character
// handling in any locale. Where no display can be reached it says so in one line on
// stderr and ends the process with status 1, instead of letting Qt abort. The desktop id names the
// program's menu entry, so that a desktop can match its window to that entry.
int runProgram(int argc, char* argv[], const Edition& edition, std::string_view contactEmail,
               const char* desktopId);
