// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Edition.h"

#include <QMetaType>
#include <QTest>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(const Edition*)

// Log lines and labels print as text when a comparison fails.
namespace QTest {
template <> inline char* toString(const std::string& s)
{
    return qstrdup(("\"" + s + "\"").c_str());
}

template <> inline char* toString(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += "\n  \"" + line + "\"";
    return qstrdup(all.c_str());
}
} // namespace QTest

inline void addEditionColumn()
{
    QTest::addColumn<const Edition*>("edition");
}

// One row per edition, in the column "edition".
inline void addEditionRows()
{
    addEditionColumn();
    QTest::newRow("Tarvel") << &tarvelEdition;
    QTest::newRow("Mornix") << &mornixEdition;
}

// One row per disk count, 2 to 5, in the column "disks".
inline void addDiskCountRows()
{
    QTest::addColumn<int>("disks");
    for (int n = 2; n <= 5; ++n)
        QTest::addRow("%d disks", n) << n;
}
