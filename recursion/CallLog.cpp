// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recursion/CallLog.h"

#include "app/FormDesign.h"
#include "app/LogText.h"
#include "app/Narration.h"
#include "app/Toolkit.h"

#include <limits>

namespace {
// An execution line names its call line between these two words.
constexpr std::string_view callNameOpens = "对应第";
constexpr std::string_view callNameCloses = "次调用";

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
    gather(f, addNumberedLine(f.controls, Control::List2, " 调用" + arguments(ndisk, start, goal, temp)));
    // Beyond the register's last slot a call is still logged, just not matched later.
    const int k = f.controls.itemCount(Control::List2);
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
            line.append(callNameOpens).append(lineNo(i)).append(callNameCloses);
        }
    }
    gather(f, addNumberedLine(f.controls, Control::List3, line));
}

int callLineNamed(std::string_view line)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The first place where the opening word is followed by blanks, digits and the
    // closing word, as the number is written after lineNo's blanks.
    for (auto at = line.find(callNameOpens); at != std::string_view::npos;
         at = line.find(callNameOpens, at + 1)) {
        std::size_t i = at + callNameOpens.size();
        while (i < line.size() && blank(line[i]))
            ++i;
        const std::size_t first = i;
        long long number = 0;
        for (; i < line.size() && digit(line[i]); ++i)
            if (number <= std::numeric_limits<int>::max())
                number = number * 10 + (line[i] - '0');
        if (i > first && line.substr(i).starts_with(callNameCloses))
            return number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
    }
    return 0;
}

int callRowSelectedBy(std::string_view executionLine)
{
    return callLineNamed(executionLine) - 1;
}
