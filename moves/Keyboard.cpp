// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "moves/Keyboard.h"

#include "app/FormDesign.h"
#include "app/Narration.h"
#include "app/Prefixed.h"
#include "app/StandardControls.h"
#include "board/Drawing.h"
#include "moves/MoveEngine.h"

#include <string>

void keyPress(FormState& f, char32_t code, Keystroke stroke)
{
    if (stroke == Keystroke::Repeat)
        return;
    if (f.autoMode) {
        if (code == U' ')
            f.spacePressed = true;
        return; // a pending start pole stays pending through a demonstration
    }
    // Only the three pole keys count: any other number would name a pole that is
    // not on the board.
    if (code < U'1' || code > U'3')
        return;
    const auto pole = static_cast<std::int16_t>(code - U'0');
    StandardControls& controls = f.controls;
    const auto show = [&controls](Control label, std::int16_t value) {
        controls.setText(label, std::to_string(value));
    };

    if (f.startNum == 0) {
        f.startNum = pole;
        show(Control::startin, pole);
    }
    if (pole != f.startNum) {
        f.goalNum = pole;
        show(Control::goalin, pole);
    } else {
        controls.setText(Control::goalin, "");
    }
    if (f.startNum <= 0 || f.goalNum <= 0)
        return;

    // Shown again: a reset may have emptied startin since the first key.
    show(Control::startin, f.startNum);
    show(Control::goalin, f.goalNum);
    const bool moved = movedisk(f, f.startNum, f.goalNum); // a move made is said there
    controls.setText(Control::result, moved ? "成功" : "失败");
    if (!moved) {
        // The status line as it reads, its words included where it hides them.
        gather(f,
               prefixed("从 ", std::to_string(f.startNum) + " 移到 " + std::to_string(f.goalNum) + " 失败"));
        sayGathered(f);
    }
    f.goalNum = 0;
    f.startNum = 0;
}

namespace {
// Half-way between neighbouring poles.
constexpr float pole2Left = (poleX(1) + poleX(2)) / 2.0f;
constexpr float pole3Left = (poleX(2) + poleX(3)) / 2.0f;
} // namespace

char32_t keyOfBoardClick(const FormState& f, PointF at)
{
    if (at.x < 0 || at.x >= baseLineEnd || at.y < poleTop || at.y >= boardBottom)
        return 0;
    if (f.autoMode)
        return U' ';
    return at.x < pole2Left ? U'1' : at.x < pole3Left ? U'2' : U'3';
}

void boardClick(FormState& f, PointF at)
{
    if (const char32_t key = keyOfBoardClick(f, at))
        keyPress(f, key, Keystroke::Press);
}
