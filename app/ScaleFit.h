// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A size in pixels.
struct PixelSize {
    int width;
    int height;
};

// The largest factor, in steps of 0.05, not above the one asked nor below 1, at which a
// window of the given outer size fits the available area, both in pixels at 1 ×, with
// room for a desktop's panel and a title bar thicker than the design's, and covers too
// little of it for a desktop to maximise it.
double fittingScaleFactor(double asked, PixelSize outer, PixelSize available);
