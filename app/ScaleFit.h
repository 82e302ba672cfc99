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

// The largest factor, in steps of 0.05, not above 1, at which a window of the given outer
// size fits the available area as above, but with only a frame's borders beside it: 1
// where the design fits at its own size, less on a screen smaller than the design (an old
// projector's 800 × 600 or 640 × 480). A window that large may be maximised by GNOME; what
// it shows is whole all the same, and a smaller one would only make the texts harder to read.
double shrinkingScaleFactor(PixelSize outer, PixelSize available);
