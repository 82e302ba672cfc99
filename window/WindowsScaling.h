// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Edition;

// Windows' display scaling (150 % on a 1024 × 768 projector, say) enlarges the window as a
// projector start does on Linux, and may as well make it larger than the screen. Windows
// gives the system's scale and the work area before the application is made: where the
// window would not fit, Qt is asked, through QT_SCALE_FACTOR, for the enlargement that does.
// Called before the application is made.
void fitWindowsScalingToScreen(const Edition& edition);
