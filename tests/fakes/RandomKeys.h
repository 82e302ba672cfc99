// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRandomGenerator>

// Any character a keyboard, an input method or a stuck key might produce, with the
// pole keys and the space often enough to play.
inline char32_t randomCharacter(QRandomGenerator& random)
{
    switch (random.bounded(9)) {
    case 0:
        return static_cast<char32_t>(random.bounded(0x20)); // control characters
    case 1:
        return random.bounded(2) ? U'\x7F' : static_cast<char32_t>(U'a' + random.bounded(26));
    case 2:
        return static_cast<char32_t>(0xFF10 + random.bounded(10)); // full-width digits
    case 3:
        return random.bounded(2) ? static_cast<char32_t>(0x1F600 + random.bounded(80))
                                 : static_cast<char32_t>(0x20000 + random.bounded(0x1000)); // beyond the BMP
    case 4:
        return static_cast<char32_t>(0x4E00 + random.bounded(0x5000));
    case 5:
        return U' ';
    default:
        return static_cast<char32_t>(U'0' + random.bounded(10));
    }
}
