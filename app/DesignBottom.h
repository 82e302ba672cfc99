// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormDesign.h"
#include "app/Units.h"

#include <algorithm>

// How far down, in pixels, the design shows for an outer height in pixels: the pole
// numbers, and the lists where they are shown and that height reaches them; 0 where it
// reaches none. `shown(control)` tells whether a control is shown; `scale` is the one the
// window is laid out at (app/Units.h).
template <class Shown> int designBottom(Layout layout, int outerHeight, Shown shown, double scale = 1)
{
    int bottom = 0;
    const auto reach = [&](Control c) {
        const Place& p = designOf(c).placeIn(layout);
        const int end = twipsToPixels(p.top, scale) + twipsToPixels(p.height, scale); // one past the last row
        if (shown(c) && end - 1 < outerHeight)
            bottom = std::max(bottom, end);
    };
    for (const Control c : {Control::Label2, Control::Label3, Control::Label4})
        reach(c);
    for (const Control c : logLists)
        reach(c);
    return bottom;
}
