// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Drawing.h"

#include "app/Toolkit.h"

DiskRect diskRect(const FormState& f, std::int16_t pole, std::int16_t position, std::int16_t n)
{
    // The half-height cancels out, so every corner is a whole number of points.
    const auto slotsBelow = static_cast<std::int16_t>(f.diskCount - position);
    const float bottom = static_cast<float>(f.baseY - diskHeight * slotsBelow);
    const std::int16_t x = poleX(pole);
    const float halfWidth = diskHalfWidthPerNumber * static_cast<float>(n);
    return {x, x - halfWidth, bottom - diskHeight, x + halfWidth, bottom};
}

void drawpole(const FormState& f)
{
    Toolkit& ui = f.ui;
    const float base = f.baseY;
    ui.line({0, base}, {baseLineEnd, base}, foreColour);
    for (std::int16_t pole = 1; pole <= 3; ++pole) {
        const float x = poleX(pole);
        ui.line({x, poleTop}, {x, base}, foreColour);
    }
}

void drawdisk(const FormState& f, std::int16_t pole, std::int16_t position, std::int16_t n)
{
    const DiskRect r = diskRect(f, pole, position, n);
    f.ui.filledBox({r.left, r.top}, {r.right, r.bottom}, blue);
    f.ui.outline({r.left, r.top}, {r.right, r.bottom}, black);
}

void erasedisk(const FormState& f, std::int16_t pole, std::int16_t position, std::int16_t n)
{
    const DiskRect r = diskRect(f, pole, position, n);
    Toolkit& ui = f.ui;
    ui.filledBox({r.left, r.top}, {r.right, r.bottom}, backColour);
    // The fill took the edge under the disk and the pole behind it: draw both again.
    ui.outline({r.left, r.bottom}, {r.right, r.bottom}, black);
    const float x = r.x;
    ui.line({x, r.top}, {x, r.bottom}, black);
}

void drawpic(FormState& f)
{
    drawpole(f);
    const std::int16_t last = f.diskCount;
    for (std::int16_t d = 1; d <= last; ++d) {
        drawdisk(f, 1, d, d);
        f.pole1[d] = d;
    }
}
