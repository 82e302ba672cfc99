// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ControlTable.h"

// Where a pointer driving a real program from outside clicks a button: the middle of its
// indicator, the square as tall as the control at its left end. In pixels from the
// client area's corner, taken from the control table, whose twips are 15 a pixel at the
// 96 dpi of the tests' X servers. The accessibility script clicks by the same rule on
// the places the bus reports.
struct ClickPoint {
    int x;
    int y;
};

constexpr ClickPoint clickPoint(Control c, Layout layout)
{
    constexpr int twipsPerPixel = 15;
    const Place& p = designOf(c).placeIn(layout);
    const int half = p.height / twipsPerPixel / 2;
    return {p.left / twipsPerPixel + half, p.top / twipsPerPixel + half};
}
