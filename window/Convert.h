// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Toolkit.h"
#include "app/Units.h"

#include <QColor>
#include <QString>

#include <string_view>

// Between the behaviour's values and Qt's: the design's units (app/Units.h), its texts and
// colours.

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Colour is 0x00BBGGRR.
inline QColor toQColor(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline Colour fromQColor(const QColor& c)
{
    return static_cast<Colour>(c.red()) | static_cast<Colour>(c.green()) << 8 |
           static_cast<Colour>(c.blue()) << 16;
}
