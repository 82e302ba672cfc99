// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScaleFit.h"

#include "app/DesktopFrames.h"

#include <algorithm>
#include <cmath>

namespace {
// Pixels at 1 × kept free beside the window: side borders, and above and below it a panel
// (GNOME's top bar, KDE's task bar) and the part of a title bar beyond the design's.
constexpr PixelSize room{16, 80};
// mutter (GNOME) maximises a new window whose frame covers more than 80 % of the work area,
// which would leave a blank strip beside and under the design. It judges the window as it
// is first shown: the design's outer size as the drawing area, with the desktop's frame
// around it, taken here as thick as the thickest seen and some to spare.
constexpr double largestShare = 0.8;
constexpr PixelSize mappedFrame{8, desktopFrame::thickest + 7};
constexpr double step = 0.05;

// Whole steps at which the outer size fits the area, a little above the exact quotient, so
// that a step it lands on is not lost to rounding.
int fittingSteps(double most, PixelSize outer, PixelSize available, PixelSize beside)
{
    const double fits = std::min(double(available.width - beside.width) / outer.width,
                                 double(available.height - beside.height) / outer.height);
    return static_cast<int>(std::floor(std::min(fits, most) / step + 1e-6));
}

bool tooLargeAShare(double factor, PixelSize outer, PixelSize available)
{
    const double mapped =
        (outer.width * factor + mappedFrame.width) * (outer.height * factor + mappedFrame.height);
    return mapped > largestShare * available.width * available.height;
}
} // namespace

double fittingScaleFactor(double asked, PixelSize outer, PixelSize available)
{
    int steps = fittingSteps(asked, outer, available, room);
    while (steps * step > 1 && tooLargeAShare(steps * step, outer, available))
        --steps;
    return std::max(steps * step, 1.0);
}

double shrinkingScaleFactor(PixelSize outer, PixelSize available)
{
    // Each step down costs the texts' legibility: beside the window only the frame's side
    // borders, so that a design as wide as an 800-pixel screen keeps its size. Never to
    // nothing, however small the area a broken screen reports.
    const PixelSize beside{mappedFrame.width, room.height};
    return std::max(fittingSteps(1, outer, available, beside), 1) * step;
}
