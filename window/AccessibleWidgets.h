// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class LogList;

// What a screen reader sees of the window's own widgets: each log list is a list with
// one item per line, named by the line's text, the board (a widget named "board") a
// picture, and the announcer a notification named by what it last said. Line objects
// are made only when a screen reader asks for them, so a long log costs nothing while
// none reads it. The window installs it before it makes its controls, so that their
// interfaces come from it. Qt's bridge keeps its warnings about objects gone from
// standard error.
void installAccessibleFactory();

// Tell a screen reader that a list's children changed, or which line is selected.
void announceLineAdded(LogList* list, int row);
void announceLinesCleared(LogList* list);
void announceSelection(const LogList* list, int row, bool focused);
