// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "moves/MoveEngine.h"
#include "recursion/Solver.h"

#include <QRandomGenerator>
#include <QTest>

// Checks movedisk, and Hanno which plays a whole solution, on a started form: which moves are made
// or refused, how the log lines read, whether the picture follows the poles, and when a move waits
// for the space. Each test or data row builds its own FakeForm, so no board carries over. A made
// move adds one line to List1, and a refused one must leave both list and picture alone. Tests
// that expect a wait queue their events before the move, because pumping an empty script throws
// Stuck.
class MoveEngineTest : public QObject {
    Q_OBJECT

private slots:
    void movesFollowTheRules_data();
    void movesFollowTheRules();
    void moveStepLinesReadAsInTheLesson_data();
    void moveStepLinesReadAsInTheLesson();
    void lineNumbersKeepCountingPastSixteenBits();
    void pictureStaysInStepWithThePoles_data();
    void pictureStaysInStepWithThePoles();
    void manualMoveDoesNotWait();
    void demonstrationMoveWaitsForSpace();
    void waitEndsWhenTheDemonstrationEnds();
};

void MoveEngineTest::movesFollowTheRules_data()
{
    QTest::addColumn<int>("disks");
    QTest::addColumn<QString>("moves"); // pairs of pole numbers
    // One digit per pair in "moves", 1 for made and 0 for refused. "1212" asks for 1 to 2 twice:
    // disk 1 goes over, then disk 2 may not land on it, which gives "10" and leaves the disks at
    // "2111".
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("where");
    // Expected in Label7 after the last pair. "121323" brings both disks of a 2-disk board to pole
    // 3 and shows it; with 3 disks the largest is still on pole 1, so it stays empty.
    QTest::addColumn<QString>("banner");
    const struct {
        const char* name;
        int disks;
        const char* moves;
        const char* answers;
        const char* where;
        const char* banner;
    } rows[] = {
        {"disk 1 off a fresh board", 4, "12", "1", "2111", ""},
        {"larger onto smaller", 4, "1212", "10", "2111", ""},
        {"same pole", 4, "22", "0", "1111", ""},
        {"empty start", 4, "31", "0", "1111", ""},
        {"onto an empty pole, any size", 4, "1312", "11", "3211", ""},
        {"smaller onto larger", 3, "121323", "111", "331", ""},
        {"2-disk solve", 2, "121323", "111", "33", "移动成功！"},
        {"off pole 3 again", 2, "12132331", "1111", "13", ""},
        {"refusal keeps the banner", 2, "12132322", "1110", "33", "移动成功！"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.disks << QString(r.moves) << QString(r.answers) << QString(r.where)
                              << QString::fromUtf8(r.banner);
}

void MoveEngineTest::movesFollowTheRules()
{
    QFETCH(int, disks);
    QFETCH(QString, moves);
    QFETCH(QString, answers);
    QFETCH(QString, where);
    QFETCH(QString, banner);
    FakeForm form(tarvelEdition);
    form.click(diskCountButton(disks));
    QString got;
    // Takes two digits at a time; an odd last digit would be ignored.
    for (qsizetype i = 0; i + 1 < moves.size(); i += 2) {
        // A copy, not a reference: picture() returns the live picture, which the move may change.
        const auto before = form.ui.picture();
        const auto lines = form.lines(Control::List1).size();
        const bool made = movedisk(form.f, static_cast<std::int16_t>(moves[i].digitValue()),
                                   static_cast<std::int16_t>(moves[i + 1].digitValue()));
        got += made ? '1' : '0';
        if (!made) {
            QVERIFY(before == form.ui.picture());
            QCOMPARE(form.lines(Control::List1).size(), lines);
        }
    }
    QCOMPARE(got, answers);
    QCOMPARE(QString::fromStdString(form.where()), where);
    QCOMPARE(QString::fromStdString(form.text(Control::Label7)), banner);
    QCOMPARE(form.lines(Control::List1).size(), static_cast<std::size_t>(answers.count('1')));
}

void MoveEngineTest::moveStepLinesReadAsInTheLesson_data()
{
    addEditionColumn();
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    const struct {
        const char* name;
        const Edition* edition;
        int line;
        const char* text;
    } rows[] = {
        {"Tarvel 1", &tarvelEdition, 1, "  1 把 1号盘从第 1根柱子移到第 2根柱子上，记作： 1# 1-> 2"},
        {"Mornix 1", &mornixEdition, 1, "  1 把 1号盘从第 1号柱移到第 2号柱，记作： 1# 1-> 2"},
        {"Mornix 9", &mornixEdition, 9, "  9 把 1号盘从第 2号柱移到第 3号柱，记作： 1# 2-> 3"},
        {"Mornix 10", &mornixEdition, 10, " 10 把 2号盘从第 2号柱移到第 1号柱，记作： 2# 2-> 1"},
        {"Mornix 15", &mornixEdition, 15, " 15 把 1号盘从第 2号柱移到第 3号柱，记作： 1# 2-> 3"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.edition << r.line << QString::fromUtf8(r.text);
}

// The 4-disk solution played without pauses.
void MoveEngineTest::moveStepLinesReadAsInTheLesson()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, line);
    QFETCH(QString, text);
    FakeForm form(*edition);
    // Carries 4 disks from pole 1 to pole 3 in 2^4 - 1 = 15 moves. The demonstration is not on, so
    // no move pumps the empty script.
    Hanno(form.f, 4, 1, 3, 2);
    QCOMPARE(form.lines(Control::List1).size(), 15u);
    // Rows count lines from 1, the list from 0.
    QCOMPARE(QString::fromStdString(form.lines(Control::List1)[static_cast<std::size_t>(line - 1)]), text);
    QCOMPARE(form.text(Control::Label7), "移动成功！");
}

void MoveEngineTest::lineNumbersKeepCountingPastSixteenBits()
{
    FakeForm form(mornixEdition);
    // Blank items push the numbering up to 32767, the largest signed 16-bit value, so the next
    // move must be logged as 32768.
    for (int i = 0; i < 32767; ++i)
        form.f.controls.addItem(Control::List1, "");
    QVERIFY(movedisk(form.f, 1, 2));
    QVERIFY(movedisk(form.f, 2, 3));
    const auto& lines = form.lines(Control::List1);
    QCOMPARE(lines[32767], " 32768 把 1号盘从第 1号柱移到第 2号柱，记作： 1# 1-> 2");
    // The length is in bytes: a space, five digits and a space make 7, and the first Chinese
    // character takes 3 more.
    QCOMPARE(lines[32768].substr(0, 10), " 32769 \xE6\x8A\x8A");
}

void MoveEngineTest::pictureStaysInStepWithThePoles_data()
{
    addDiskCountRows();
}

// Random pairs of poles, legal or not: after each, the picture is the one a fresh
// drawing of the same board shows.
void MoveEngineTest::pictureStaysInStepWithThePoles()
{
    QFETCH(int, disks);
    FakeForm form(tarvelEdition);
    form.click(diskCountButton(disks));
    QRandomGenerator random(static_cast<quint32>(disks));
    int made = 0;
    for (int i = 0; i < 150; ++i) {
        // The upper bound is excluded, so poles run from 1 to 3. Equal poles come up too and must
        // be refused without a trace.
        const auto start = static_cast<std::int16_t>(random.bounded(1, 4));
        const auto goal = static_cast<std::int16_t>(random.bounded(1, 4));
        made += movedisk(form.f, start, goal);
        // The poles are checked before the picture, since a drawing of a broken board would prove
        // nothing.
        QVERIFY(form.where().find('?') == std::string::npos);
        QVERIFY2(form.expectedPicture() == form.ui.picture(), qPrintable(QString("after move %1").arg(i)));
    }
    // Guards against a run in which nearly every pair was refused and the picture hardly changed.
    QVERIFY(made > 30);
}

void MoveEngineTest::manualMoveDoesNotWait()
{
    FakeForm form(tarvelEdition);
    // Set beforehand to show that a move outside the demonstration neither waits for the flag nor
    // clears it.
    form.f.spacePressed = true;
    QVERIFY(movedisk(form.f, 1, 2));
    QVERIFY(form.f.spacePressed);
    QCOMPARE(form.ui.pumps, 0);
}

void MoveEngineTest::demonstrationMoveWaitsForSpace()
{
    FakeForm form(tarvelEdition);
    form.f.autoMode = true;
    // Two events that press nothing: the wait must go on pumping past them until the space
    // arrives, three pumps in all.
    form.queue([] {});
    form.queue([] {});
    form.queueSpaces(1);
    QVERIFY(movedisk(form.f, 1, 2));
    QCOMPARE(form.ui.pumps, 3);
    // The wait uses up the space, so the next move would need one of its own.
    QVERIFY(!form.f.spacePressed);
    QCOMPARE(form.lines(Control::List1).size(), 1u); // drawn and logged before the wait
}

void MoveEngineTest::waitEndsWhenTheDemonstrationEnds()
{
    FakeForm form(tarvelEdition);
    form.f.autoMode = true;
    // The only event ends the demonstration instead of pressing the space. The wait must notice
    // this after that pump, as a second one would throw Stuck.
    form.queue([&form] { form.f.autoMode = false; });
    QVERIFY(movedisk(form.f, 1, 2));
    QCOMPARE(form.ui.pumps, 1);
    QVERIFY(!form.f.spacePressed);
}

QTEST_GUILESS_MAIN(MoveEngineTest)
#include "MoveEngineTest.moc"
