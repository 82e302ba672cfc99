// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

constexpr int twipsToPixels(int twips)
{
    return roundToInt(twips / twipsPerPixel);
}

constexpr int pointsToPixels(double points)
{
    return roundToInt(points * pixelsPerPoint);
}

constexpr double twipsToPoints(int twips)
{
    return twips / twipsPerPoint;
}
