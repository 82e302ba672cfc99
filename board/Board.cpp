// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Board.h"

#include "app/FormDesign.h"
#include "app/Toolkit.h"
#include "board/Drawing.h"

#include <algorithm>

Pole& poleArray(FormState& f, std::int16_t pole)
{
    switch (pole) {
    case 1:
        return f.pole1;
    case 2:
        return f.pole2;
    default:
        return f.pole3;
    }
}

void initform(FormState& f)
{
    Toolkit& ui = f.ui;
    StandardControls& controls = f.controls;
    // The window's size in twips taken as points reaches far past the surface, so
    // everything drawn so far is wiped; in a window shrunk to a few pixels it would fall
    // short of the disks, so it reaches at least to the board's extent.
    const float right = std::max(static_cast<float>(f.window.outerWidth()), static_cast<float>(baseLineEnd));
    const float bottom = std::max(static_cast<float>(f.window.outerHeight()), boardBottom);
    ui.filledBox({0, 0}, {right, bottom}, backColour);

    f.pole1.fill(0);
    f.pole2.fill(0);
    f.pole3.fill(0);
    f.callUsed.fill(0);
    f.callKeys.fill({});

    controls.setText(Control::Label7, "");
    for (const Control list : logLists)
        controls.clearItems(list);
    for (const Control label : {Control::result, Control::startin, Control::goalin})
        controls.setText(label, "");

    drawpic(f);
    ui.describeBoard(boardText(f));
}

std::string boardText(const FormState& f)
{
    std::string text;
    for (std::int16_t pole = 1; pole <= 3; ++pole) {
        const Pole& disks = pole == 1 ? f.pole1 : pole == 2 ? f.pole2 : f.pole3;
        text += (pole > 1 ? "；第" : "第") + std::to_string(pole) + "根柱子：";
        std::string stack;
        for (std::int16_t d = f.diskCount; d >= 1; --d) // the largest stands lowest
            if (disks[d] != 0)
                stack += (stack.empty() ? "" : "、") + std::to_string(d);
        text += stack.empty() ? "空" : stack;
    }
    return text;
}

bool judgenum(const FormState& f)
{
    const std::int16_t last = f.diskCount;
    for (std::int16_t d = 1; d <= last; ++d) {
        if (f.pole3[d] != d)
            return false;
    }
    return true;
}
