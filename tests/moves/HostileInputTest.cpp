// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "RandomKeys.h"
#include "TestEditions.h"

#include "app/FormDesign.h"
#include "moves/Keyboard.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

namespace {
// Every disk on exactly one pole, nothing outside the disks' elements, and the picture
// a fresh drawing of that board would show (drawn anew only when the board changed).
class Checker {
public:
    // Keeps a reference, so the form must outlive the checker. The remembered placement starts
    // empty, so the first check of a board with disks draws the expected picture.
    explicit Checker(const FakeForm& form) : form_(form) {}

    bool consistent()
    {
        const FormState& f = form_.f;
        for (const Pole* pole : {&f.pole1, &f.pole2, &f.pole3}) {
            // Disks are numbered from 1, so element 0 must stay 0.
            if ((*pole)[0] != 0)
                return false;
            // With 3 disks, elements 4 and 5 must be 0 on each pole.
            for (int i = f.diskCount + 1; i < 6; ++i)
                if ((*pole)[static_cast<std::size_t>(i)] != 0)
                    return false;
        }
        const std::string where = form_.where();
        if (where.find('?') != std::string::npos)
            return false;
        if (where != where_) {
            where_ = where;
            expected_ = form_.expectedPicture();
        }
        // Compared on every call, even when no disk moved, so a key that only spoils the drawing
        // is caught as well.
        return expected_ == form_.ui.picture();
    }

private:
    const FakeForm& form_;
    std::string where_;
    std::vector<Colour> expected_;
};
} // namespace

// Feeds random characters to manual play and to a running demonstration, and odd numbers to
// controlOfNumber. Each test runs once per row of its _data slot, on data or a form of its own.
// The random seeds depend only on the disk count, so a failing row repeats exactly.
class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void anyKeysKeepTheBoardSound_data();
    void anyKeysKeepTheBoardSound();
    void demonstrationTakesItsSpacesWhateverElseIsTyped_data();
    void demonstrationTakesItsSpacesWhateverElseIsTyped();
    void controlNumbersFromOutsideAreChecked_data();
    void controlNumbersFromOutsideAreChecked();
};

void HostileInputTest::anyKeysKeepTheBoardSound_data()
{
    addEditionColumn();
    QTest::addColumn<int>("disks");
    // Two editions with 2 to 5 disks make eight rows, which the demonstration test uses too.
    for (const Edition* e : {&tarvelEdition, &mornixEdition})
        for (int n = 2; n <= 5; ++n)
            QTest::addRow("%s %d disks", e->windowCaption.data(), n) << e << n;
}

void HostileInputTest::anyKeysKeepTheBoardSound()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, disks);
    FakeForm form(*edition);
    form.click(diskCountButton(disks));
    QRandomGenerator random(static_cast<quint32>(disks * 7919));
    std::size_t moves = 0;
    Checker checker(form);
    for (int i = 0; i < 3000; ++i) {
        const std::string before = form.where();
        keyPress(form.f, randomCharacter(random), Keystroke::Press);
        // A move is recognised by a change in where(), independently of what keyPress reports, and
        // then checked against the log.
        moves += form.where() != before;
        QVERIFY2(checker.consistent(), qPrintable(QString("after key %1").arg(i)));
        QCOMPARE(form.lines(Control::List1).size(), moves); // one line per move made
        // A goal pole is never left over between keys, while a start pole may be waiting for its
        // goal.
        QCOMPARE(form.f.goalNum, 0);
        QVERIFY(form.f.startNum >= 0 && form.f.startNum <= 3);
    }
    // Makes sure the keys really played; the checks above would also hold on a board that never
    // moved.
    QVERIFY(moves > 30);
    QCOMPARE(form.ui.pumps, 0);
}

void HostileInputTest::demonstrationTakesItsSpacesWhateverElseIsTyped_data()
{
    anyKeysKeepTheBoardSound_data();
}

void HostileInputTest::demonstrationTakesItsSpacesWhateverElseIsTyped()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, disks);
    FakeForm form(*edition);
    form.click(diskCountButton(disks));
    QRandomGenerator random(static_cast<quint32>(disks * 104729));
    // Leaves pole 2 chosen as a start before the demonstration begins; the last check expects it
    // to survive.
    form.type("2");

    int spaces = 0;
    int faults = 0;
    Checker checker(form);
    // On average one key in nine is a space, so 4000 keys bring about 444, far more than the 33
    // needed at most.
    for (int i = 0; i < 4000; ++i) {
        const char32_t c = randomCharacter(random);
        form.queue([&form, &spaces, &faults, &checker, c] {
            spaces += c == U' ';
            keyPress(form.f, c, Keystroke::Press);
            // Faults are counted here and compared later, since a failed QVERIFY would return only
            // from this lambda.
            faults += !checker.consistent();
        });
    }
    // The whole demonstration runs inside this click, its waits pumping the events queued above.
    form.click(Control::Check1);

    // Solving n disks takes 2^n - 1 moves, and one space more is expected: 8 for three disks, or 9
    // in an edition that waits after the solve.
    QCOMPARE(spaces, (1 << disks) + (edition->waitsAfterSolve ? 1 : 0));
    QCOMPARE(faults, 0);
    QVERIFY(!form.f.autoMode);
    QCOMPARE(form.where(), std::string(static_cast<std::size_t>(disks), '1'));
    QCOMPARE(form.f.startNum, 2); // still pending
}

// The page's script names the control of a click or a selection by its number: only a
// number that names a control of the event's kind is taken.
void HostileInputTest::controlNumbersFromOutsideAreChecked_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("named"); // the control taken as a list's, or -1

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("a list") << double(Control::List2) << int(Control::List2);
    QTest::newRow("the last control, no list") << double(controlCount - 1) << -1;
    QTest::newRow("one past the last") << double(controlCount) << -1;
    QTest::newRow("negative") << -1.0 << -1;
    // Must be refused, not cut down to the list's own number.
    QTest::newRow("a fraction of a list's number") << double(Control::List2) + 0.5 << -1;
    QTest::newRow("far past any") << 1e300 << -1;
    QTest::newRow("infinity") << infinity << -1;
    QTest::newRow("NaN") << nan << -1;
}

void HostileInputTest::controlNumbersFromOutsideAreChecked()
{
    QFETCH(double, number);
    QFETCH(int, named);
    const std::optional<Control> list = controlOfNumber(number, {ControlKind::List});
    QCOMPARE(list ? int(*list) : -1, named);
    // Of any kind: a number names a control only inside the table.
    const std::optional<Control> any =
        controlOfNumber(number, {ControlKind::Label, ControlKind::List, ControlKind::CheckBox,
                                 ControlKind::Option, ControlKind::Button});
    // The range is tested before int(number): converting NaN, infinity or 1e300 to int is
    // undefined, and && stops before it. NaN already fails the first comparison.
    QCOMPARE(any.has_value(), number >= 0 && number < controlCount && int(number) == number);
}

QTEST_GUILESS_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
