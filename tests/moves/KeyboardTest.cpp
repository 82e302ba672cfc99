// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "moves/Keyboard.h"

#include <QTest>

#include <string>

// Types keys into a form and checks the pending pole, the labels, the log and the board they leave
// behind. The first pole key of a pair is kept in startNum, and a different pole key completes the
// pair and tries the move, after which both numbers are 0 again. Held keys and clicks on the board
// are checked against the single keystroke they stand for.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void twoPoleKeysMakeAMove_data();
    void twoPoleKeysMakeAMove();
    void pendingStartPoleSurvivesAReset();
    void heldKeyCountsOnce_data();
    void heldKeyCountsOnce();
    void boardClickStandsForItsKey_data();
    void boardClickStandsForItsKey();
};

void KeyboardTest::twoPoleKeysMakeAMove_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("startNum");
    QTest::addColumn<QString>("startin");
    QTest::addColumn<QString>("goalin");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("where");
    struct Row {
        const char* name;
        const char* keys;
        int startNum;
        const char* startin;
        const char* goalin;
        const char* result;
        const char* where;
    };
    // In the last column the first character is the pole of disk 1, the smallest. For "1212" the
    // first pair brings disk 1 to pole 2, giving 2111; the second pair would put disk 2 on top of
    // it and is refused, so the board stays at 2111 and the result label reports the failure. For
    // "132" the final 2 opens a new pair: it replaces startin and empties goalin, but leaves the
    // earlier result standing.
    const Row rows[] = {
        {"1 3", "13", 0, "1", "3", "成功", "3111"},
        {"first key pending", "1", 1, "1", "", "", "1111"},
        {"1 1 waits on", "11", 1, "1", "", "", "1111"},
        {"1 1 2", "112", 0, "1", "2", "成功", "2111"},
        {"from an empty pole", "21", 0, "2", "1", "失败", "1111"},
        {"larger onto smaller", "1212", 0, "1", "2", "失败", "2111"},
        {"next pair's first key", "132", 2, "2", "", "成功", "3111"},
        {"keypad and noise between", "1a\t ９3", 0, "1", "3", "成功", "3111"},
        {"4 and 8 make no move", "3448", 3, "3", "", "", "1111"},
    };
    const auto add = [](const Row& r) {
        QTest::newRow(r.name) << QString::fromUtf8(r.keys) << r.startNum << QString(r.startin)
                              << QString(r.goalin) << QString::fromUtf8(r.result) << QString(r.where);
    };
    for (const Row& r : rows)
        add(r);
    // None of these is a pole: not even a label changes.
    for (const char* key : {"0", "9", "4", "5", "8", " ", "a", "\t", "\r", "\x1b", "\x01", "１", "３", "😀",
                            "中", "-", "/", ":"}) {
        // The key is part of the row name, so each ignored key gets a row of its own in the
        // output.
        const std::string name = std::string("ignored ").append(key);
        add({name.c_str(), key, 0, "", "", "", "1111"});
    }
}

void KeyboardTest::twoPoleKeysMakeAMove()
{
    QFETCH(QString, keys);
    QFETCH(int, startNum);
    QFETCH(QString, startin);
    QFETCH(QString, goalin);
    QFETCH(QString, result);
    QFETCH(QString, where);
    FakeForm form(mornixEdition);
    form.type(keys.toStdString());
    QCOMPARE(form.f.startNum, startNum);
    QCOMPARE(form.f.goalNum, 0);
    QCOMPARE(QString::fromStdString(form.text(Control::startin)), startin);
    QCOMPARE(QString::fromStdString(form.text(Control::goalin)), goalin);
    QCOMPARE(QString::fromStdString(form.text(Control::result)), result);
    QCOMPARE(QString::fromStdString(form.where()), where);
    // No row makes more than one successful move, so a board other than 1111 means exactly one log
    // line.
    QCOMPARE(form.lines(Control::List1).size(), static_cast<std::size_t>(where != "1111" ? 1 : 0));
    // Manual moves must not wait; the script is empty, so a pump would throw Stuck.
    QCOMPARE(form.ui.pumps, 0);
}

// Choosing a disk count empties the startin label but keeps startNum. The 1 typed on the old board
// therefore pairs with the 3 typed on the new one, and disk 1 of three goes to pole 3: 311.
void KeyboardTest::pendingStartPoleSurvivesAReset()
{
    FakeForm form(tarvelEdition);
    form.type("1");
    form.click(Control::Option3);
    QVERIFY(form.text(Control::startin).empty());
    QCOMPARE(form.f.startNum, 1);
    form.type("3");
    QCOMPARE(form.where(), "311");
    QCOMPARE(form.text(Control::startin), "1");
    QCOMPARE(form.text(Control::goalin), "3");
    QCOMPARE(form.text(Control::result), "成功");
}

void KeyboardTest::heldKeyCountsOnce_data()
{
    QTest::addColumn<QString>("typed"); // typed before the held key
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("startNum");
    QTest::addColumn<QString>("where");
    // In the goal row the held 2 completes the pair 1 2, and startNum must then stay 0. If repeats
    // counted, the second 2 would open a new pair and leave 2 pending.
    QTest::newRow("start pole") << ""
                                << "1" << 1 << "1111";
    QTest::newRow("goal pole") << "1"
                               << "2" << 0 << "2111";
    QTest::newRow("space") << ""
                           << " " << 0 << "1111";
}

// The keyboard repeats a key held down; the repeats are no keystrokes of their own.
void KeyboardTest::heldKeyCountsOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(int, startNum);
    QFETCH(QString, where);
    FakeForm form(tarvelEdition);
    form.type(typed.toStdString());
    // Takes one UTF-16 unit, so a held key in the table must be a single character of the basic
    // plane.
    form.hold(held.front().unicode(), 25);
    QCOMPARE(form.f.startNum, startNum);
    QCOMPARE(QString::fromStdString(form.where()), where);
    QCOMPARE(form.lines(Control::List1).size(), where == "1111" ? 0u : 1u);
}

// The rows sit on both sides of each limit. A limit belongs to the pole on its right: 204.9 is
// still pole 1, 205 is pole 2, 395 is pole 3, and 640 is off the board. Downwards, 80 counts and
// 79.9 does not, 216 counts and 216.75 does not. During a demonstration the column no longer
// matters, and a click on the board stands for the space.
void KeyboardTest::boardClickStandsForItsKey_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("demonstrating");
    QTest::addColumn<QString>("key"); // empty: off the board
    const struct {
        const char* name;
        double x, y;
        bool demonstrating;
        const char* key;
    } rows[] = {
        {"pole 1", 110, 150, false, "1"},
        {"pole 1 left edge", 0, 150, false, "1"},
        {"pole 1 up to 205", 204.9, 150, false, "1"},
        {"pole 2 from 205", 205, 150, false, "2"},
        {"pole 2 up to 395", 394.9, 150, false, "2"},
        {"pole 3 from 395", 395, 150, false, "3"},
        {"pole 3 near the base line's end", 639, 150, false, "3"},
        {"past the base line", 640, 150, false, ""},
        {"top of the poles", 300, 80, false, "2"},
        {"above the poles", 300, 79.9, false, ""},
        {"on the pole numbers", 490, 216, false, "3"},
        {"below the pole numbers", 490, 216.75, false, ""},
        {"demonstration: any column", 20, 190, true, " "},
        {"demonstration: pole 3", 500, 100, true, " "},
        {"demonstration: off the board", 300, 40, true, ""},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.x << r.y << r.demonstrating << QString(r.key);
}

void KeyboardTest::boardClickStandsForItsKey()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, demonstrating);
    QFETCH(QString, key);
    FakeForm form(mornixEdition);
    // Only the flag is set. No demonstration runs, so there is nothing to wait for.
    form.f.autoMode = demonstrating;
    // The cast to float does not carry 204.9 or 394.9 over the limit beside it.
    const char32_t code = keyOfBoardClick(form.f, {static_cast<float>(x), static_cast<float>(y)});
    // Code 0 means no key. It is turned into an empty string here, because fromUcs4 would make a
    // one-character string of it.
    QCOMPARE(code == 0 ? QString() : QString::fromUcs4(&code, 1), key);
}

QTEST_GUILESS_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
