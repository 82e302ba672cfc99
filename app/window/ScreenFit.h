// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ScaleFit.h"

#include <QSize>

struct Edition;

// A projector start asks Qt for an enlargement (QT_SCALE_FACTOR, the menu entries'
// “放大 2 倍（投影）”) that may not fit the projector: the window would then run off the
// screen, and a desktop that centres it (KWin on Wayland) cuts the board and the controls
// on both sides. The enlargement is lowered to the largest that shows the whole window.

// fittingScaleFactor (app/ScaleFit.h) on Qt's sizes.
inline double fittingScaleFactor(double asked, const QSize& outer, const QSize& available)
{
    return fittingScaleFactor(asked, PixelSize{outer.width(), outer.height()},
                              PixelSize{available.width(), available.height()});
}

// Where QT_SCALE_FACTOR asks for more than fits the primary screen, starts the program
// again with the factor that fits; otherwise returns. Called once the application is
// made, before the window; arguments are the program's, as main got them.
void fitScaleFactorToScreen(char* const arguments[], const Edition& edition);
