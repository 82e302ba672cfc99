// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recursion/CallLog.h"

#include "app/Spoken.h"
#include "app/Toolkit.h"
#include "moves/LogText.h"

namespace {
std::string arguments(std::int16_t ndisk, std::int16_t start, std::int16_t goal, std::int16_t temp)
{
    return "Hanno(" + callKey(ndisk, start, goal, temp) + ")";
}
} // namespace

std::string callKey(std::int16_t ndisk, std::int16_t start, std::int16_t goal, std::int16_t temp)
{
    return numText(ndisk) + "," + numText(start) + "," + numText(goal) + "," + numText(temp);
}

void recordcallrecuive(FormState& f, std::int16_t ndisk, std::int16_t start, std::int16_t goal,
                       std::int16_t temp)
{
    gather(f, addNumberedLine(f.ui, Control::List2, " 调用" + arguments(ndisk, start, goal, temp)));
    // Beyond the register's last slot a call is still logged, just not matched later.
    const int k = f.ui.itemCount(Control::List2);
    if (k > 0 && k < callSlots)
        f.callKeys[k] = callKey(ndisk, start, goal, temp);
}

void recorddorecuive(FormState& f, std::int16_t ndisk, std::int16_t start, std::int16_t goal,
                     std::int16_t temp)
{
    std::string line = " 执行" + arguments(ndisk, start, goal, temp);
    const std::string key = callKey(ndisk, start, goal, temp);
    // Every slot is looked at, highest first; each match is marked and named.
    for (int i = callSlots - 1; i >= 1; --i) {
        if (f.callUsed[i] == 0 && f.callKeys[i] == key) {
            f.callUsed[i] = 1;
            line += "对应第" + lineNo(i) + "次调用";
        }
    }
    gather(f, addNumberedLine(f.ui, Control::List3, line));
}
