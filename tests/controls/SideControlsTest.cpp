// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "app/FormDesign.h"
#include "controls/SideControls.h"
#include "dispatch/Events.h"

#include <QTest>

// Drives the disk-count buttons, the log toggle, the about box and a close during a demonstration
// on a fake form. A test clicks or types, then reads the form's state and what the fake toolkit
// recorded, since a handler has to change both. Tarvel starts with its logs hidden and Mornix with
// them shown, so the edition chosen decides what a test can check.
class SideControlsTest : public QObject {
    Q_OBJECT

private slots:
    void diskCountButtonResetsTheBoard_data();
    void diskCountButtonResetsTheBoard();
    void infoToggleShowsTheLogsAndResizes();
    void infoToggleKeepsAWidthTheUserGave();
    void mornixKeepsItsLogsShown();
    void aboutBoxNamesEditionAndContact();
    void closeDuringADemonstrationEndsEverything();
};

void SideControlsTest::diskCountButtonResetsTheBoard_data()
{
    addDiskCountRows();
}

// Also for the button that is already selected: Option4 is.
void SideControlsTest::diskCountButtonResetsTheBoard()
{
    QFETCH(int, disks);
    FakeForm form(mornixEdition);
    form.type("1213");
    // This text and the line below it are planted so that the emptiness checks after the reset
    // have something to catch.
    form.f.controls.setText(Control::Label7, "移动成功！");
    form.f.controls.addItem(Control::List2, "x");
    // This is half a move: the start pole alone, which the reset must keep for the last check.
    form.type("1");
    const Control button = diskCountButton(disks);
    const int wipes = form.ui.wipes;
    form.click(button);

    QCOMPARE(form.f.diskCount, disks);
    QCOMPARE(form.ui.wipes, wipes + 1);
    QCOMPARE(form.where(), std::string(static_cast<std::size_t>(disks), '1'));
    for (const Control list : logLists)
        QVERIFY(form.lines(list).empty());
    QVERIFY(form.text(Control::Label7).empty());
    QVERIFY(form.ui.picture() == form.expectedPicture());
    form.type("3"); // the start pole typed before the click completes the move
    // Disk 1 alone moves, which reads 3111 with 4 disks.
    QCOMPARE(form.where(), std::string("3").append(static_cast<std::size_t>(disks - 1), '1'));
}

void SideControlsTest::infoToggleShowsTheLogsAndResizes()
{
    FakeForm form(tarvelEdition);
    form.type("1213");
    form.click(Control::Check2);
    for (const Control list : logLists)
        QVERIFY(form.ui.at(list).visible);
    QCOMPARE(form.ui.outerH, 8600);
    QCOMPARE(form.ui.outerW, 11800);
    QCOMPARE(form.lines(Control::List1).size(), 2u);
    QVERIFY(form.lines(Control::List2).empty());

    form.click(Control::Check2);
    for (const Control list : logLists)
        QVERIFY(!form.ui.at(list).visible);
    QCOMPARE(form.ui.outerH, 5000);
    // Hiding the lists keeps their lines: both moves are still there.
    QCOMPARE(form.lines(Control::List1).size(), 2u);
}

// The toolkit reports the user's resize; the height the toggle sets then keeps that width,
// and the board is wiped over the window's size as it is now.
void SideControlsTest::infoToggleKeepsAWidthTheUserGave()
{
    FakeForm form(tarvelEdition);
    form.f.window.resized(9000, 4000);
    form.click(Control::Check2);
    QCOMPARE(form.ui.outerW, 9000);
    // The toggle sets the height outright, 8600 with the logs and 5000 without, so the user's 4000
    // does not come back; the width of 9000 is left alone.
    QCOMPARE(form.ui.outerH, 8600);
    QCOMPARE(form.f.window.outerHeight(), 8600);
    form.click(Control::Check2);
    QCOMPARE(form.ui.outerW, 9000);
    QCOMPARE(form.ui.outerH, 5000);
    QCOMPARE(form.f.window.caption(), "Tarvel");
}

void SideControlsTest::mornixKeepsItsLogsShown()
{
    FakeForm form(mornixEdition);
    QVERIFY(!form.ui.at(Control::Check2).visible);
    QVERIFY(form.ui.at(Control::Check2).checked);
    // The box is ticked although no click on it was recorded, so the shown logs did not come from
    // the toggle's click.
    QCOMPARE(std::count(form.ui.clicks.begin(), form.ui.clicks.end(), Control::Check2), 0);
    QCOMPARE(form.ui.outerH, 8600);
}

void SideControlsTest::aboutBoxNamesEditionAndContact()
{
    for (const Edition* e : {&tarvelEdition, &mornixEdition}) {
        FakeForm form(*e);
        clickHandler(form.f, Control::Command1);
        QCOMPARE(form.ui.aboutBoxes.size(), 1u);
        const auto& [title, text] = form.ui.aboutBoxes[0];
        QCOMPARE(title, "关于");
        QVERIFY(text.find(e->windowCaption) != std::string::npos);
        QVERIFY(text.find(FakeForm::contact) != std::string::npos);
    }
    // Built with no address, it says nothing of one.
    FakeToolkit ui;
    FormState f(mornixEdition, ui, ui, ui, "");
    clickHandler(f, Control::Command1);
    QCOMPARE(ui.aboutBoxes.size(), 1u);
    QCOMPARE(ui.aboutBoxes[0].second, "Mornix：汉诺塔与递归演示");
}

void SideControlsTest::closeDuringADemonstrationEndsEverything()
{
    FakeForm form(mornixEdition);
    form.click(Control::Option2);
    // Two presses make two moves, and the close arrives in the third wait. The five presses queued
    // after it would carry the demonstration on if the close did not end it.
    form.queueSpaces(2);
    form.queue([&form] { formUnload(form.f); });
    form.queueSpaces(5);
    bool ended = false;
    try {
        form.click(Control::Check1);
    } catch (const Terminated&) {
        ended = true;
    }
    QVERIFY(ended);
    // Nothing after the close ran: still mid-demonstration, two moves made.
    QCOMPARE(form.ui.pumps, 3);
    QVERIFY(form.f.autoMode);
    QCOMPARE(form.lines(Control::List1).size(), 2u);
    QVERIFY(!form.ui.at(Control::Option2).enabled);
}

QTEST_GUILESS_MAIN(SideControlsTest)
#include "SideControlsTest.moc"
