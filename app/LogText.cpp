// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogText.h"

#include "app/Prefixed.h"
#include "app/Toolkit.h"

std::string numText(long long n)
{
    return prefixed(n < 0 ? "" : " ", std::to_string(n));
}

std::string lineNo(long long n)
{
    // 7 becomes two blanks and 7; 42 becomes one blank and 42.
    return prefixed(n < 10 ? " " : "", numText(n));
}

std::string addNumberedLine(Toolkit& ui, Control list, const std::string& text)
{
    // The count is read before the line is added, so an empty list starts at 1.
    const long long k = static_cast<long long>(ui.itemCount(list)) + 1;
    std::string line = lineNo(k) + text;
    ui.addItem(list, line);
    return line;
}
