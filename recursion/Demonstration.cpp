// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recursion/Demonstration.h"

#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/Narration.h"
#include "app/StandardControls.h"
#include "board/Board.h"
#include "moves/MoveEngine.h"
#include "recursion/Solver.h"

#include <string_view>
#include <utility>

namespace {
// Label5 during a demonstration, shown and said alike.
constexpr std::string_view pressSpace = "敲空格键。";
} // namespace

void changestate(FormState& f)
{
    for (const Control c : {Control::Check1, Control::Option5, Control::Option4, Control::Option3,
                            Control::Option2, Control::Check2, Control::Command1})
        f.controls.setEnabled(c, !f.controls.isEnabled(c));
}

void check1Click(FormState& f)
{
    StandardControls& controls = f.controls;
    if (!controls.isChecked(Control::Check1))
        return; // also the nested Click raised by unticking the box at the end
    f.autoMode = true;
    initform(f);
    controls.setText(Control::Label5, pressSpace);
    gather(f, pressSpace); // said as the wait begins
    for (const Control c : {Control::Label1, Control::Label6, Control::Label11, Control::Label12})
        controls.setText(c, "");
    changestate(f);

    waitForSpace(f);
    f.spacePressed = false;
    Hanno(f, f.diskCount, 1, 3, 2);
    if (f.edition.waitsAfterSolve)
        waitForSpace(f); // the finished trace stays readable until this press

    initform(f);
    // "移动" and "操作提示", not the start-up "移到" and "操作状态：": after a
    // demonstration the status words read differently on purpose, until the program ends.
    const std::pair<Control, std::string_view> restored[] = {
        {Control::Label1, f.edition.hintLine1},
        {Control::Label5, f.edition.hintLine2},
        {Control::Label6, "移动"},
        {Control::Label11, "操作提示"},
        {Control::Label12, "从"},
        {Control::Label7, ""},
    };
    for (const auto& [label, text] : restored)
        controls.setText(label, text);
    changestate(f);
    controls.setChecked(Control::Check1, false);
    f.spacePressed = false;
    f.autoMode = false;
    gather(f, boardText(f));
    sayGathered(f);
}
