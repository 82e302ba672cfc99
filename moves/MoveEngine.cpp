// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "moves/MoveEngine.h"

#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/LogText.h"
#include "app/Narration.h"
#include "app/Toolkit.h"
#include "board/Board.h"
#include "board/Drawing.h"

#include <string_view>

namespace {
struct PoleScan {
    std::int16_t top;   // smallest disk on the pole
    std::int16_t count; // disks on the pole
};

// Downwards, keeping the last hit, so `top` ends as the smallest disk number.
PoleScan scan(const Pole& pole, std::int16_t diskCount, std::int16_t emptyTop)
{
    PoleScan s{emptyTop, 0};
    for (std::int16_t i = diskCount; i >= 1; --i) {
        if (pole[i] != 0) {
            s.top = i;
            ++s.count;
        }
    }
    return s;
}
// The solved banner, shown and said alike.
constexpr std::string_view solvedBanner = "移动成功！";
} // namespace

void waitForSpace(FormState& f)
{
    sayGathered(f);
    while (!f.spacePressed && f.autoMode)
        f.ui.pumpEvents();
}

bool movedisk(FormState& f, std::int16_t start, std::int16_t goal)
{
    if (start == goal)
        return false;
    Pole& from = poleArray(f, start);
    Pole& to = poleArray(f, goal);
    const PoleScan s = scan(from, f.diskCount, 1);
    // An empty goal keeps the start's top, which the test below lets through: only a
    // goal whose top is smaller than the start's refuses.
    const PoleScan g = scan(to, f.diskCount, s.top);
    if (from[s.top] == 0 || s.top > g.top)
        return false;

    const std::int16_t n = from[s.top];
    from[n] = 0;
    to[n] = n;
    erasedisk(f, start, static_cast<std::int16_t>(f.diskCount - s.count + 1), n);
    drawdisk(f, goal, static_cast<std::int16_t>(f.diskCount - g.count), n);
    recorddo(f, n, start, goal);
    const bool solved = judgenum(f);
    f.controls.setText(Control::Label7, solved ? solvedBanner : "");
    const std::string board = boardText(f);
    f.ui.describeBoard(board);
    if (solved)
        gather(f, solvedBanner);
    // A demonstration is followed move by move; a player also needs the board.
    if (!f.autoMode)
        gather(f, board);

    waitForSpace(f);
    if (f.autoMode)
        f.spacePressed = false;
    return true;
}

void recorddo(FormState& f, std::int16_t n, std::int16_t start, std::int16_t goal)
{
    const Edition& e = f.edition;
    gather(f, addNumberedLine(f.controls, Control::List1,
                              " 把" + numText(n) + "号盘从第" + numText(start) + std::string(e.fromPoleWord) +
                                  "移到第" + numText(goal) + std::string(e.toPoleWord) + numText(n) + "#" +
                                  numText(start) + "->" + numText(goal)));
}
