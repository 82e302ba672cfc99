// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

// The design's units. Designs are laid out for 96 dpi: 15 twips a pixel, 20 twips a
// point. Written once for the window and for every tool that finds its places from
// outside; constexpr, so that those places are known when the tools are compiled.
inline constexpr double twipsPerPixel = 15.0;
inline constexpr double twipsPerPoint = 20.0;
inline constexpr double pixelsPerPoint = twipsPerPoint / twipsPerPixel;

// Half away from zero, as std::lround rounds.
constexpr int roundToInt(double v)
{
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

// `scale` is the program's own, below 1 where the screen is smaller than the design; at 1
// these are the design's pixels exactly.
constexpr int twipsToPixels(int twips, double scale = 1)
{
    return roundToInt(twips / twipsPerPixel * scale);
}

constexpr int pointsToPixels(double points, double scale = 1)
{
    return roundToInt(points * pixelsPerPoint * scale);
}

// A font's size in pixels: the design's at 1 x, scaled, and at a scale below 1 rounded down,
// so that a text takes no more of its box than at 1 x and wraps no further.
constexpr int fontPixels(double points, double scale = 1)
{
    const int design = pointsToPixels(points);
    return scale == 1 ? design : static_cast<int>(design * scale + 1e-9);
}

constexpr double twipsToPoints(int twips)
{
    return twips / twipsPerPoint;
}

// Whole device pixels, both edges included.
struct DeviceBox {
    int left, top, right, bottom;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool operator==(const DeviceBox&) const = default;
};

// The one rounding rule from points to device pixels, for every toolkit: each corner to
// its nearest pixel at the device pixel ratio, both corners included, so that a fill
// covers the outline drawn on the same corners at any ratio.
constexpr DeviceBox deviceBox(double x1, double y1, double x2, double y2, double ratio)
{
    const double scale = pixelsPerPoint * ratio;
    const int l = roundToInt(x1 * scale), r = roundToInt(x2 * scale);
    const int t = roundToInt(y1 * scale), b = roundToInt(y2 * scale);
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}
