// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dispatch/Events.h"

#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/Toolkit.h"
#include "board/Board.h"
#include "board/Drawing.h"
#include "controls/SideControls.h"
#include "recursion/Demonstration.h"

// Brings the window to its opening state and routes control clicks to their handlers. Start-up
// sizes the window and places the base line before the first board reset, because that reset wipes
// and draws by both, and only afterwards shows the window and fills in the edition's hints. From
// then on a click is dispatched by its control, the option buttons passing their disk count along.
void formLoad(FormState& f)
{
    Toolkit& ui = f.ui;
    StandardControls& controls = f.controls;
    const Edition& e = f.edition;
    f.spacePressed = false;
    f.autoMode = false;
    f.window.setOuterWidth(windowWidth);
    f.window.setOuterHeight(e.startHeight);
    f.window.setCaption(e.windowCaption);
    // Disk bottoms are counted upwards from here: with 4 disks, disk 4 rests at 200 and disk 1 at
    // 155.
    f.baseY = baseLineY;
    controls.setChecked(Control::Option4, true); // runs its Click: 4 disks, reset
    f.diskCount = 4;
    initform(f);
    ui.showWindow();
    controls.setText(Control::Label1, e.hintLine1);
    controls.setWidth(Control::Label5, e.hintLine2Width);
    controls.setText(Control::Label5, e.hintLine2);
    for (const Control list : logLists)
        controls.setVisible(list, e.logsShownAtStart);
    controls.setChecked(Control::Check1, false);
    f.spacePressed = false;
    f.autoMode = false;
}

void clickHandler(FormState& f, Control control)
{
    switch (control) {
    case Control::Option2:
        return optionClick(f, control, 2);
    case Control::Option3:
        return optionClick(f, control, 3);
    case Control::Option4:
        return optionClick(f, control, 4);
    case Control::Option5:
        return optionClick(f, control, 5);
    case Control::Check1:
        return check1Click(f);
    case Control::Check2:
        return check2Click(f);
    case Control::Command1:
        return command1Click(f);
    default:
        return;
    }
}
