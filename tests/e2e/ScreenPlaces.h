// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/Units.h"
#include "board/Drawing.h"

// Where tools that drive the real programs from outside click and look: in pixels from
// the client area's corner at the 96 dpi of the tests' X servers, taken from the control
// table and the board's drawing. tests/e2e/places.cpp writes the same for the C and
// shell tools, so that a control moved in the table moves their clicks too.

struct ClickPoint {
    int x;
    int y;
};

struct PixelRect {
    int left;
    int top;
    int width;
    int height;
};

constexpr PixelRect pixelPlace(Control c, Layout layout)
{
    const Place& p = designOf(c).placeIn(layout);
    return {twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width), twipsToPixels(p.height)};
}

// Where a button is clicked: the middle of its indicator, the square as tall as the
// control at its left end. The accessibility script clicks by the same rule on the
// places the bus reports.
constexpr ClickPoint clickPoint(Control c, Layout layout)
{
    const PixelRect r = pixelPlace(c, layout);
    const int half = r.height / 2;
    return {r.left + half, r.top + half};
}

// A button's caption, right of its indicator: drawn light while the button is greyed.
constexpr PixelRect captionOf(Control c, Layout layout)
{
    const PixelRect r = pixelPlace(c, layout);
    return {r.left + r.height, r.top, r.width - r.height, r.height};
}

// A list's inside, within its border.
constexpr PixelRect insideOf(Control list, Layout layout)
{
    constexpr int border = 4;
    const PixelRect r = pixelPlace(list, layout);
    return {r.left + border, r.top + border, r.width - 2 * border, r.height - 2 * border};
}

inline constexpr int windowWidthPixels = twipsToPixels(windowWidth);

constexpr int startHeightPixels(const Edition& e)
{
    return twipsToPixels(e.startHeight);
}

// The board, from the poles' top to the pole numbers' bottom, the window's width: every
// click there plays a pole.
inline constexpr PixelRect boardArea{0, pointsToPixels(poleTop), windowWidthPixels,
                                     pointsToPixels(boardBottom) - pointsToPixels(poleTop)};

// `scale` is the program's own, below 1 on a screen smaller than the design.
constexpr int poleXPixels(int pole, double scale = 1)
{
    return pointsToPixels(poleX(static_cast<std::int16_t>(pole)), scale);
}

// Where a click plays pole 1, 2 or 3: on the pole, half-way up.
constexpr ClickPoint poleClick(int pole, double scale = 1)
{
    return {poleXPixels(pole, scale), pointsToPixels((poleTop + baseLineY) / 2.0, scale)};
}

// The middle of the disk slot `slot` up from the base line (1 the lowest) on `pole`:
// a disk's blue there, or the face.
constexpr ClickPoint diskProbe(int pole, int slot, double scale = 1)
{
    return {poleXPixels(pole, scale),
            pointsToPixels(baseLineY - diskHeight * slot + diskHeight / 2.0, scale)};
}

// Disk n reaches n times this to each side of its pole.
inline constexpr double diskHalfWidthPixels = diskHalfWidthPerNumber * pixelsPerPoint;
