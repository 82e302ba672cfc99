// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "app/FormDesign.h"

#include <QTest>

// Builds the whole form on a fake toolkit, once for each row that addEditionRows supplies, and
// checks the state it is in before any input. The toolkit's record (ui) shows what was displayed
// and drawn, the form's own fields (form.f) show the game behind it, and the two have to agree.
// Values that depend on the edition hang on one flag, mornix, so each row checks both what an
// edition shows and what it hides.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void startsIdleWithFourDisksOnPoleOne_data();
    void startsIdleWithFourDisksOnPoleOne();
};

void StartupTest::startsIdleWithFourDisksOnPoleOne_data()
{
    addEditionRows();
}

void StartupTest::startsIdleWithFourDisksOnPoleOne()
{
    QFETCH(const Edition*, edition);
    const Edition& e = *edition;
    const bool mornix = e.layout == Layout::Mornix;
    FakeForm form(e);
    const FakeToolkit& ui = form.ui;

    QCOMPARE(ui.caption, mornix ? "Mornix" : "Tarvel");
    QCOMPARE(ui.outerW, 11800);
    QCOMPARE(ui.outerH, mornix ? 8600 : 5000);
    QVERIFY(ui.shown);
    QCOMPARE(form.text(Control::Label1), std::string(e.hintLine1));
    QCOMPARE(form.text(Control::Label5), std::string(e.hintLine2));
    QCOMPARE(ui.at(Control::Label5).width, mornix ? 360 : 450);
    QVERIFY(mornix ? !form.text(Control::Label1).empty() : form.text(Control::Label1).empty());

    // The logs start empty in both editions, but only the Mornix layout shows them.
    for (const Control list : logLists) {
        QCOMPARE(ui.at(list).visible, mornix);
        QVERIFY(form.lines(list).empty());
    }
    for (const Control word : {Control::Label6, Control::Label11, Control::Label12})
        QCOMPARE(ui.at(word).visible, mornix);
    // Visible and ticked are opposites here: Mornix hides the box but has it ticked, while the
    // other layout shows it unticked.
    QCOMPARE(ui.at(Control::Check2).visible, !mornix);
    QCOMPARE(ui.at(Control::Check2).checked, mornix);
    QVERIFY(!ui.at(Control::Command1).visible);

    QCOMPARE(form.where(), "1111");
    QCOMPARE(form.f.pole2, Pole{});
    QCOMPARE(form.f.pole3, Pole{});
    for (const Control label : {Control::Label7, Control::startin, Control::goalin, Control::result})
        QVERIFY(form.text(label).empty());
    QVERIFY(!form.f.spacePressed);
    QVERIFY(!form.f.autoMode);
    QCOMPARE(form.f.startNum, 0);
    QCOMPARE(form.f.baseY, 200);
    QVERIFY(ui.at(Control::Option4).checked);
    QVERIFY(!ui.at(Control::Check1).checked);
    QVERIFY(ui.at(Control::Check1).enabled);

    // Selecting Option4 ran its Click once and reset the board; start-up reset it again
    // onto exactly the same picture.
    QCOMPARE(ui.clicks, std::vector<Control>{Control::Option4});
    QCOMPARE(ui.wipes, 2);
    // Index 1 is the second of the two wipes, so it holds what the first reset had drawn.
    QVERIFY(ui.pictureAtWipe[1] == ui.picture());
    QVERIFY(form.expectedPicture() == ui.picture());
    QCOMPARE(ui.pumps, 0);
}

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
