// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "moves/LogText.h"

#include "app/Toolkit.h"

// Appended rather than prefixed: GCC 12 at -O2 takes `"literal" + std::string` for an
// overlapping copy and warns (-Wrestrict) where there is none.
std::string numText(long long n)
{
    return std::string(n < 0 ? "" : " ").append(std::to_string(n));
}

std::string lineNo(long long n)
{
    return std::string(n < 10 ? " " : "").append(numText(n));
}

std::string addNumberedLine(Toolkit& ui, Control list, const std::string& text)
{
    const long long k = static_cast<long long>(ui.itemCount(list)) + 1;
    std::string line = lineNo(k) + text;
    ui.addItem(list, line);
    return line;
}
