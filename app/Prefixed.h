// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// `prefix` followed by `text`, for a text that begins with a literal: GCC 12, optimising,
// takes `"literal" + std::string` for an overlapping copy and warns (-Wrestrict) where
// there is none; an append it reads right.
inline std::string prefixed(std::string_view prefix, std::string_view text)
{
    return std::string(prefix).append(text);
}
