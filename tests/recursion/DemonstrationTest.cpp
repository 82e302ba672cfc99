// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "moves/Keyboard.h"

#include <QTest>

namespace {
// What the window shows while the demonstration waits.
struct Shown {
    // Line counts of List1, List2 and List3, in that order.
    std::size_t moves;
    std::size_t calls;
    std::size_t executions;
    // One digit per disk, smallest disk first, giving the pole it stands on: "311" is three disks
    // with only the smallest moved to pole 3.
    std::string where;
    std::string banner;
    bool sideControlsEnabled;

    // Compares all six fields, so whole runs can be compared as vectors.
    bool operator==(const Shown&) const = default;
};

// The seven controls whose enabled state is folded into one flag by shown().
constexpr Control sideControls[] = {Control::Check1,  Control::Option5, Control::Option4, Control::Option3,
                                    Control::Option2, Control::Check2,  Control::Command1};

Shown shown(const FakeForm& form)
{
    // Ends true only if all seven are enabled; a single greyed one makes it false.
    bool enabled = true;
    for (const Control c : sideControls)
        enabled = enabled && form.ui.at(c).enabled;
    // Filled by position: the three counts share a type, so swapping two would still compile and
    // mix up the logs.
    return {form.lines(Control::List1).size(), form.lines(Control::List2).size(),
            form.lines(Control::List3).size(), form.where(),
            form.text(Control::Label7),        enabled};
}

void selectDisks(FakeForm& form, int disks)
{
    form.click(diskCountButton(disks));
}

// Ticks "自动演示" with `presses` space presses to come, each one pump apart. Returns
// what the window showed just before each press.
std::vector<Shown> demonstrate(FakeForm& form, int presses, std::string_view noise = {})
{
    // The queued lambdas refer to this local, so whatever is left in the script after the return
    // must not be pumped.
    std::vector<Shown> seen;
    for (int i = 0; i < presses; ++i) {
        // The snapshot goes ahead of the noise and the space, so anything the noise changed shows
        // up in the next snapshot.
        form.queue([&] { seen.push_back(shown(form)); });
        form.queueKeys(noise);
        form.queueSpaces(1);
    }
    // The whole script must be queued by now: this click returns only once the demonstration is
    // over, taking the script's entries as it waits.
    form.click(Control::Check1);
    return seen;
}

int pressesFor(const Edition& e, int disks)
{
    // n disks take 2^n - 1 moves, one per press, and one more press ends the run: 8 for three
    // disks, or 9 where the edition waits again after solving.
    return (1 << disks) + (e.waitsAfterSolve ? 1 : 0);
}
} // namespace

// Qt Test runs each slot once per row of the slot named the same with _data added.
class DemonstrationTest : public QObject {
    Q_OBJECT

private slots:
    void eachPressShowsTheNextStep_data();
    void eachPressShowsTheNextStep();
    void wholeDemonstrationTakesItsPresses_data();
    void wholeDemonstrationTakesItsPresses();
    void endsBackInManualPlayAndRunsAgainAlike_data();
    void endsBackInManualPlayAndRunsAgainAlike();
    void otherKeysChangeNothingAndPendingPoleSurvives();
    void spaceBeforeTheTickDoesNotCount();
    void boardClicksStepLikeTheSpaceKey();
    void heldSpaceMakesOneMove_data();
    void heldSpaceMakesOneMove();
};

void DemonstrationTest::eachPressShowsTheNextStep_data()
{
    addEditionRows();
}

void DemonstrationTest::eachPressShowsTheNextStep()
{
    QFETCH(const Edition*, edition);
    const bool traced = edition->tracesRecursion;
    FakeForm form(*edition);
    selectDisks(form, 3);
    form.type("2");
    const std::vector<Shown> seen = demonstrate(form, pressesFor(*edition, 3));

    // Before the first press: the reset board, greyed side controls, the prompt.
    const auto t = [traced](std::size_t n) { return traced ? n : 0; };
    // In the traced rows calls run ahead of executions: 3 against 1 after the first move, 7
    // against 5 after the last.
    std::vector<Shown> expected{
        {0, 0, 0, "111", "", false},       {1, t(3), t(1), "311", "", false},
        {2, t(3), t(1), "321", "", false}, {3, t(4), t(2), "221", "", false},
        {4, t(4), t(3), "223", "", false}, {5, t(6), t(4), "123", "", false},
        {6, t(6), t(4), "133", "", false}, {7, t(7), t(5), "333", "移动成功！", false},
    };
    // The additional wait shows both logs complete at 7. This row matches pressesFor() only while
    // tracesRecursion and waitsAfterSolve go together in an edition.
    if (traced)
        expected.push_back({7, 7, 7, "333", "移动成功！", false});
    // Returns on a mismatch, so the loop below cannot index past the end of expected.
    QCOMPARE(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        QVERIFY2(seen[i] == expected[i], qPrintable(QString("before press %1").arg(i + 1)));
    // A press too many would still be queued here.
    QVERIFY(form.ui.script.empty());
    // The pole typed before the tick is still pending.
    QCOMPARE(form.f.startNum, 2);
}

void DemonstrationTest::wholeDemonstrationTakesItsPresses_data()
{
    addDiskCountRows();
}

void DemonstrationTest::wholeDemonstrationTakesItsPresses()
{
    QFETCH(int, disks);
    std::vector<std::string> boards[2];
    for (const Edition* e : {&tarvelEdition, &mornixEdition}) {
        FakeForm form(*e);
        selectDisks(form, disks);
        const std::vector<Shown> seen = demonstrate(form, 40); // more than any needs
        // Two pumps per press, the snapshot and the space, as there is no noise: 16 or 18 for
        // three disks. The rest of the 40 stay queued.
        QCOMPARE(form.ui.pumps, pressesFor(*e, disks) * 2);
        QVERIFY(!form.f.autoMode);
        // Skips the starting board and the traced edition's additional wait, leaving one board per
        // move; the flag picks the slot, 0 untraced and 1 traced.
        for (std::size_t i = 1; i < (1u << disks); ++i)
            boards[e->tracesRecursion].push_back(seen[i].where);
    }
    QCOMPARE(boards[0], boards[1]);
    QCOMPARE(boards[0].back(), std::string(static_cast<std::size_t>(disks), '3'));
}

void DemonstrationTest::endsBackInManualPlayAndRunsAgainAlike_data()
{
    eachPressShowsTheNextStep_data();
}

void DemonstrationTest::endsBackInManualPlayAndRunsAgainAlike()
{
    QFETCH(const Edition*, edition);
    FakeForm form(*edition);
    selectDisks(form, 3);
    const auto first = demonstrate(form, pressesFor(*edition, 3));

    // The additional parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(shown(form), (Shown{0, 0, 0, "111", "", true}));
    QCOMPARE(form.text(Control::Label1), std::string(edition->hintLine1));
    QCOMPARE(form.text(Control::Label5), std::string(edition->hintLine2));
    QCOMPARE(form.text(Control::Label6), "移动");
    QCOMPARE(form.text(Control::Label11), "操作提示");
    QCOMPARE(form.text(Control::Label12), "从");
    QVERIFY(!form.ui.at(Control::Check1).checked);
    QVERIFY(!form.f.autoMode);
    QVERIFY(!form.f.spacePressed);
    QCOMPARE(form.f.callUsed[1], 0);
    // The untick at the end raised a second Click, which did nothing.
    QCOMPARE(form.ui.clicks.back(), Control::Check1);
    // One click from demonstrate() and one from the untick; a third would mean the untick had set
    // off more.
    QCOMPARE(std::count(form.ui.clicks.begin(), form.ui.clicks.end(), Control::Check1), 2);

    // Starts from whatever the first run left behind, so leftover state would make the snapshots
    // differ.
    const auto second = demonstrate(form, pressesFor(*edition, 3));
    QVERIFY(first == second);
}

void DemonstrationTest::otherKeysChangeNothingAndPendingPoleSurvives()
{
    FakeForm quiet(tarvelEdition);
    selectDisks(quiet, 2);
    const auto expected = demonstrate(quiet, 4);

    FakeForm noisy(tarvelEdition);
    selectDisks(noisy, 2);
    noisy.type("1");
    noisy.queue([&noisy] { noisy.click(Control::Option3); }); // greyed: no reset, no new count
    // Pole digits, a letter, a 9, a full-width digit and a tab come before each space.
    const auto seen = demonstrate(noisy, 4, "3212a9４\t");
    QVERIFY(seen == expected);
    QVERIFY(noisy.ui.script.empty());
    QCOMPARE(noisy.f.startNum, 1);
    QVERIFY(noisy.text(Control::startin).empty());
    // Completes the pair begun with "1" before the demonstration: the small disk goes from pole 1
    // to 3, "11" to "31".
    noisy.type("3");
    QCOMPARE(noisy.where(), "31");
    QCOMPARE(noisy.text(Control::startin), "1");
}

void DemonstrationTest::spaceBeforeTheTickDoesNotCount()
{
    FakeForm form(mornixEdition);
    selectDisks(form, 2);
    form.type("   ");
    QVERIFY(!form.f.spacePressed);
    // Two disks need 4 + 1 presses here; had an early space counted, one would be left in the
    // script.
    demonstrate(form, 5);
    QVERIFY(form.ui.script.empty());
    QVERIFY(!form.f.autoMode);
}

void DemonstrationTest::boardClicksStepLikeTheSpaceKey()
{
    FakeForm keys(mornixEdition);
    selectDisks(keys, 2);
    const auto expected = demonstrate(keys, 5);

    FakeForm clicks(mornixEdition);
    selectDisks(clicks, 2);
    boardClick(clicks.f, {300, 150}); // before the tick: like an early space
    QVERIFY(!clicks.f.spacePressed);
    QCOMPARE(clicks.where(), "11");
    std::vector<Shown> seen;
    const PointF steps[] = {{20, 190}, {300, 81}, {630, 216}, {500, 100}, {110, 150}};
    for (const PointF at : steps) {
        clicks.queue([&] { seen.push_back(shown(clicks)); });
        clicks.queue([&] { boardClick(clicks.f, {300, 40}); }); // off the board: no step
        // Takes the point by value, since the loop variable is gone when the script runs.
        clicks.queue([&clicks, at] { boardClick(clicks.f, at); });
    }
    clicks.click(Control::Check1);
    QVERIFY(seen == expected);
    QVERIFY(clicks.ui.script.empty());
    QVERIFY(!clicks.f.autoMode);
}

void DemonstrationTest::heldSpaceMakesOneMove_data()
{
    addEditionRows();
}

// The keyboard repeats a space held down; the demonstration goes on at the next press,
// so that the end of a Mornix trace stays on the screen however long the key is held.
void DemonstrationTest::heldSpaceMakesOneMove()
{
    QFETCH(const Edition*, edition);
    FakeForm form(*edition);
    selectDisks(form, 3);
    std::vector<Shown> seen;
    const auto look = [&] { form.queue([&] { seen.push_back(shown(form)); }); };
    form.queueHeld(U' ', 30); // starts, and the first move
    look();
    form.queueHeld(U' ', 30);
    look();
    // The two held presses are spent; one of the remaining 6 or 7 is kept for the last hold, so 5
    // or 6 single spaces follow.
    const int left = pressesFor(*edition, 3) - 2;
    form.queueSpaces(left - 1);
    look();
    form.queueHeld(U' ', 30); // the last press
    form.click(Control::Check1);

    QCOMPARE(seen.size(), 3u);
    QCOMPARE(seen[0].moves, 1u);
    QCOMPARE(seen[0].where, "311");
    QCOMPARE(seen[1].moves, 2u);
    QCOMPARE(seen[1].where, "321");
    QCOMPARE(seen[2].where, "333"); // the solved board, still shown
    QVERIFY(!seen[2].sideControlsEnabled);
    QVERIFY(!form.f.autoMode);
    // A hold queues its press and then 30 repeats; the press ended the run, so none of the repeats
    // was taken.
    QCOMPARE(form.ui.script.size(), 30u); // the last press's repeats come after the end
}

// Runs without a GUI application, as the form here is a fake.
QTEST_GUILESS_MAIN(DemonstrationTest)
#include "DemonstrationTest.moc"
