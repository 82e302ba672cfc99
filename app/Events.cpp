// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Events.h"

#include "app/ControlTable.h"
#include "app/Edition.h"
#include "app/Toolkit.h"
#include "board/Board.h"
#include "board/Drawing.h"
#include "controls/SideControls.h"
#include "recursion/Demonstration.h"

// Puts the window into its edition's start-up state and routes control Clicks to their handlers;
// the two meet during start-up, since ticking the four-disk option already goes through
// clickHandler before the window is shown.
void formLoad(FormState& f)
{
    Toolkit& ui = f.ui;
    const Edition& e = f.edition;
    f.spacePressed = false;
    f.autoMode = false;
    ui.setOuterWidth(windowWidth);
    ui.setOuterHeight(e.startHeight);
    ui.setWindowCaption(e.windowCaption);
    f.baseY = baseLineY;
    ui.setChecked(Control::Option4, true); // runs its Click: 4 disks, reset
    f.diskCount = 4;
    initform(f);
    ui.showWindow();
    ui.setText(Control::Label1, e.hintLine1);
    // Points here, not the table's twips: 450 points make 600 pixels, replacing the 465 that 6975
    // twips gave.
    ui.setWidth(Control::Label5, e.hintLine2Width);
    ui.setText(Control::Label5, e.hintLine2);
    for (const Control list : logLists)
        ui.setVisible(list, e.logsShownAtStart);
    ui.setChecked(Control::Check1, false);
    f.spacePressed = false;
    f.autoMode = false;
}

void clickHandler(FormState& f, Control control)
{
    // Form1 forwards every toggle of an option, so choosing 3 while 4 is set also arrives here for
    // Option4 as it is cleared.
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
