// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogText.h"

#include "app/Prefixed.h"
#include "app/StandardControls.h"

std::string numText(long long n)
{
    return prefixed(n < 0 ? "" : " ", std::to_string(n));
}

std::string lineNo(long long n)
{
    // Negative numbers are below 10 too: 7 becomes two blanks and "7", -5 one blank and "-5".
    return prefixed(n < 10 ? " " : "", numText(n));
}

std::string addNumberedLine(StandardControls& controls, Control list, const std::string& text)
{
    // Counted before the line is added, so an empty list gives 1.
    const long long k = static_cast<long long>(controls.itemCount(list)) + 1;
    std::string line = lineNo(k) + text;
    controls.addItem(list, line);
    return line;
}
