// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ScaleFit.h"

#include <QByteArray>
#include <QSize>

#include <vector>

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

// The window's outer size at start-up by design, in pixels at 1 ×.
QSize designOuter(const Edition& edition);

// The program's own scale (app/Units.h) for the primary screen, as Qt gives its area once
// the application is made, on X, Wayland and Windows alike: below 1 where the window at
// the design's size would run off it. Qt's own factor cannot go there: below 1 its painter
// draws every widget at the design's size into the smaller window.
double designScaleOnScreen(const Edition& edition);

// The factor asked, as the environment gave it, and whether this is the new start that a
// fit made.
struct ScaleAsked {
    QByteArray factor;
    bool restarted = false;
    std::vector<int> inherited; // the descriptors open before the application, where it may start again
};

// Qt reads the factor once, as the application is made. Called before that: where
// QT_SCALE_FACTOR asks for more than fits an X screen, lowers it to the factor that
// fits, for Qt to read.
ScaleAsked fitScaleFactorBeforeStart(const Edition& edition);

// Called once the application is made, before the window, with what the call before
// returned: gives the environment back the factor asked, so that a program started from
// this one is not given the lowered one. Where the factor Qt took still asks for more
// than fits the primary screen (a screen that could not be read before, as on Wayland),
// starts the program again, under its own name, with the factor that fits, once;
// otherwise returns. Arguments are the program's,
// as main got them.
void fitScaleFactorToScreen(char* const arguments[], const Edition& edition, const ScaleAsked& asked);

#ifdef Q_OS_LINUX
// The descriptors open now, but the standard three.
std::vector<int> openDescriptors();
// Marks every descriptor above the standard three close-on-exec but those inherited, so
// that a new start of the program has what its parent gave it and none of those that the
// libraries under it have opened since, whichever way they opened them; the program
// itself runs on with them all if the new start fails.
void closeOwnDescriptorsOnExec(const std::vector<int>& inherited);
#endif
