// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogText.h"

#include <QTest>

// Pins the exact blanks in front of logged numbers by running numText and lineNo over one table.
// Qt Test calls the _data slot first, then the slot of the same name once per row, which fetches
// its columns by name.
class LogTextTest : public QObject {
    Q_OBJECT

private slots:
    void numbersAreWrittenWithTheirSignPlace_data();
    void numbersAreWrittenWithTheirSignPlace();
};

void LogTextTest::numbersAreWrittenWithTheirSignPlace_data()
{
    QTest::addColumn<long long>("n");
    QTest::addColumn<QString>("num");
    QTest::addColumn<QString>("line");
    // A non-negative number gets a blank in its sign's place and lineNo adds one below 10, so 9
    // has two blanks, 10 one and -3 one.
    const struct {
        long long n;
        const char* num;
        const char* line;
    } rows[] = {
        {0, " 0", "  0"},
        {1, " 1", "  1"},
        {9, " 9", "  9"},
        {10, " 10", " 10"},
        {99, " 99", " 99"},
        {100, " 100", " 100"},
        {32768, " 32768", " 32768"},
        {-3, "-3", " -3"},
    };
    for (const auto& r : rows)
        QTest::addRow("%lld", r.n) << r.n << QString(r.num) << QString(r.line);
}

void LogTextTest::numbersAreWrittenWithTheirSignPlace()
{
    QFETCH(long long, n);
    QFETCH(QString, num);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(numText(n)), num);
    QCOMPARE(QString::fromStdString(lineNo(n)), line);
}

QTEST_GUILESS_MAIN(LogTextTest)
#include "LogTextTest.moc"
