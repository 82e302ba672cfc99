// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "app/FormDesign.h"
#include "app/Units.h"
#include "board/Board.h"
#include "board/Drawing.h"
#include "moves/MoveEngine.h"

#include <QTest>

// Checks the board's state, geometry and picture on a fake form, without opening a window. A data
// function lists the rows that the test of the same name fetches one at a time. Clicks and typed
// pole pairs go in, or fields are set directly, and pole arrays, texts and fake pixels are then
// compared. A test that needs a form builds its own, so no state passes from one test to the next.
class BoardTest : public QObject {
    Q_OBJECT

private slots:
    void pointsRoundToDevicePixels_data();
    void pointsRoundToDevicePixels();
    void judgenumLooksOnlyAtDisksOnPoleThree_data();
    void judgenumLooksOnlyAtDisksOnPoleThree();
    void resetToFewerDisksClearsTheHigherElements();
    void disksSitInTheirSlots_data();
    void disksSitInTheirSlots();
    void initialBoardShowsTheStackOverPolesAndBaseLine_data();
    void initialBoardShowsTheStackOverPolesAndBaseLine();
    void erasingRepairsTheEdgeBelowAndThePole();
    void screenReadersHearTheDisksOnEachPole_data();
    void screenReadersHearTheDisksOnEachPole();
    void resetWipesTheBoardInAnyWindowSize_data();
    void resetWipesTheBoardInAnyWindowSize();
};

void BoardTest::judgenumLooksOnlyAtDisksOnPoleThree_data()
{
    QTest::addColumn<int>("disks");
    QTest::addColumn<QList<int>>("pole3"); // elements 0 to 5
    QTest::addColumn<bool>("solved");
    for (int n = 2; n <= 5; ++n)
        QTest::addRow("fresh %d", n) << n << QList<int>{0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("all on pole 3") << 4 << QList<int>{0, 1, 2, 3, 4, 0} << true;
    QTest::newRow("largest only") << 4 << QList<int>{0, 0, 0, 0, 4, 0} << false;
    // With 3 disks, elements 1 to 3 hold 1, 2, 3, so the board is solved whatever the 7 and the
    // two 9s say.
    QTest::newRow("element 0 and above the count ignored") << 3 << QList<int>{7, 1, 2, 3, 9, 9} << true;
    QTest::newRow("2 disks, stray higher element") << 2 << QList<int>{0, 1, 2, 5, 0, 0} << true;
}

void BoardTest::judgenumLooksOnlyAtDisksOnPoleThree()
{
    QFETCH(int, disks);
    QFETCH(QList<int>, pole3);
    QFETCH(bool, solved);
    FakeForm form(tarvelEdition);
    // The count and pole 3 are set by hand, so a row may hold what no play could reach, such as
    // the 9s above the count.
    form.f.diskCount = static_cast<std::int16_t>(disks);
    for (int i = 0; i < 6; ++i)
        form.f.pole3[i] = static_cast<std::int16_t>(pole3[i]);
    QCOMPARE(judgenum(form.f), solved);
}

void BoardTest::resetToFewerDisksClearsTheHigherElements()
{
    FakeForm form(mornixEdition);
    form.click(Control::Option5);
    // The pairs 12, 13 and 23 put disks 1 and 2 on pole 3; the last pair, 21, starts from the now
    // empty pole 2. Elements 4 and 5 of pole 3 are then filled, beyond what a 2-disk board uses.
    form.type("12132321");
    QCOMPARE(form.lines(Control::List1).size(), 3u); // the last pair was refused
    form.f.controls.setText(Control::Label7, "移动成功！");
    // A call register as a traced solve leaves it: every slot keyed and matched.
    form.f.callKeys.fill(" 1, 1, 3, 2");
    form.f.callUsed.fill(1);
    form.click(Control::Option2);
    QCOMPARE(form.f.pole1, (Pole{0, 1, 2, 0, 0, 0}));
    QCOMPARE(form.f.pole2, Pole{});
    QCOMPARE(form.f.pole3, Pole{});
    QVERIFY(form.f.callKeys == decltype(form.f.callKeys){});
    QVERIFY(form.f.callUsed == decltype(form.f.callUsed){});
    for (const Control list : logLists)
        QVERIFY(form.lines(list).empty());
    QVERIFY(form.text(Control::Label7).empty());
}

void BoardTest::disksSitInTheirSlots_data()
{
    QTest::addColumn<int>("disks");
    QTest::addColumn<int>("pole");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("n");
    // Slots count from the top of a full stack and are 15 high, the lowest ending at 200: with 4
    // disks, slot 1 starts at 200 - 4 x 15 = 140. Disk n is 40 x n wide, centred on its pole at
    // 110, 300 or 490.
    QTest::addColumn<QRectF>("corners"); // left, top, right - left, bottom - top
    QTest::newRow("4: disk 1 on top") << 4 << 1 << 1 << 1 << QRectF(90, 140, 40, 15);
    QTest::newRow("4: disk 4 at the bottom") << 4 << 1 << 4 << 4 << QRectF(30, 185, 160, 15);
    QTest::newRow("2: disk 1") << 2 << 1 << 1 << 1 << QRectF(90, 170, 40, 15);
    QTest::newRow("2: disk 2") << 2 << 1 << 2 << 2 << QRectF(70, 185, 80, 15);
    QTest::newRow("5: disk 1") << 5 << 1 << 1 << 1 << QRectF(90, 125, 40, 15);
    QTest::newRow("5: disk 5 on pole 3") << 5 << 3 << 5 << 5 << QRectF(390, 185, 200, 15);
    // Slot and disk number differ here, which shows that the slot sets the height and the number
    // sets the width.
    QTest::newRow("3: disk 2 on pole 2, slot 3") << 3 << 2 << 3 << 2 << QRectF(260, 185, 80, 15);
}

void BoardTest::disksSitInTheirSlots()
{
    QFETCH(int, disks);
    QFETCH(int, pole);
    QFETCH(int, position);
    QFETCH(int, n);
    QFETCH(QRectF, corners);
    FakeForm form(tarvelEdition);
    form.f.diskCount = static_cast<std::int16_t>(disks);
    const DiskRect r = diskRect(form.f, static_cast<std::int16_t>(pole), static_cast<std::int16_t>(position),
                                static_cast<std::int16_t>(n));
    QCOMPARE(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)), corners);
}

void BoardTest::initialBoardShowsTheStackOverPolesAndBaseLine_data()
{
    addDiskCountRows();
}

// One cell per point on the fake surface.
void BoardTest::initialBoardShowsTheStackOverPolesAndBaseLine()
{
    QFETCH(int, disks);
    FakeForm form(tarvelEdition);
    form.click(diskCountButton(disks));
    const FakeToolkit& ui = form.ui;
    const Colour bg = FakeToolkit::background;

    for (int x = 0; x <= 640; x += 7)
        QCOMPARE(ui.pixel(x, 200), black);
    const int topOfStack = 200 - 15 * disks;
    // One bound serves all three poles, because on pole 1 the stack covers the pole from
    // topOfStack down: from 140 with 4 disks.
    for (const int x : {110, 300, 490}) {
        for (int y = 80; y < topOfStack; ++y)
            QCOMPARE(ui.pixel(x, y), black);
        QCOMPARE(ui.pixel(x, 79), bg);
    }
    for (int d = 1; d <= disks; ++d) {
        // With 4 disks, disk 4 gets top 185, left 30 and right 190. Its last blue row is top + 14,
        // as top + 15 is the edge it shares with what lies below.
        const int top = topOfStack + 15 * (d - 1), left = 110 - 20 * d, right = 110 + 20 * d;
        QCOMPARE(ui.pixel(left, top + 7), black);
        QCOMPARE(ui.pixel(right, top + 7), black);
        QCOMPARE(ui.pixel(left + 3, top), black);
        QCOMPARE(ui.pixel(left + 1, top + 1), blue);
        QCOMPARE(ui.pixel(right - 1, top + 14), blue);
        QCOMPARE(ui.pixel(110, top + 7), blue); // the disk hides its pole
    }
    // The loop over the poles stops at topOfStack, so the foot of an empty pole is checked here,
    // with the cell to its left still background.
    QCOMPARE(ui.pixel(300, 190), black);
    QCOMPARE(ui.pixel(299, 190), bg);
}

void BoardTest::erasingRepairsTheEdgeBelowAndThePole()
{
    FakeForm form(tarvelEdition);
    form.click(Control::Option2);
    const FakeToolkit& ui = form.ui;

    // Disk 1's box runs from 90 to 130 across and from 170 to 185 down. Its lower edge is also
    // disk 2's upper edge, so erasing the box has to be followed by drawing that edge and the pole
    // again.
    QVERIFY(movedisk(form.f, 1, 2)); // disk 1 leaves disk 2's top
    for (int x = 70; x <= 150; ++x)
        QCOMPARE(ui.pixel(x, 185), black);
    for (int y = 80; y <= 185; ++y)
        QCOMPARE(ui.pixel(110, y), black);
    QCOMPARE(ui.pixel(95, 178), FakeToolkit::background);

    // Disk 2's box ends at 200, on the base line, which needs the same repair.
    QVERIFY(movedisk(form.f, 1, 3)); // the bottom disk leaves the base line
    for (int x = 0; x <= 640; ++x)
        QCOMPARE(ui.pixel(x, 200), black);
    for (int y = 80; y <= 200; ++y)
        QCOMPARE(ui.pixel(110, y), black);
    QCOMPARE(ui.pixel(75, 190), FakeToolkit::background);
    // The whole picture is compared as well, for the cells that the samples above do not touch.
    QVERIFY(form.expectedPicture() == ui.picture());
}

void BoardTest::screenReadersHearTheDisksOnEachPole_data()
{
    QTest::addColumn<int>("disks");
    QTest::addColumn<QString>("keys"); // pairs of pole numbers, after the reset to `disks`
    // A pole's disks are named from the bottom up, so a fresh 2-disk pole reads 2、1, and 空 stands
    // for an empty pole.
    QTest::addColumn<QString>("words");
    const struct {
        const char* name;
        int disks;
        const char* keys;
        const char* words;
    } rows[] = {
        {"fresh 2", 2, "", "第1根柱子：2、1；第2根柱子：空；第3根柱子：空"},
        {"fresh 5", 5, "", "第1根柱子：5、4、3、2、1；第2根柱子：空；第3根柱子：空"},
        {"a disk on each pole", 3, "1213", "第1根柱子：3；第2根柱子：1；第3根柱子：2"},
        {"pole 1 empty", 2, "1213", "第1根柱子：空；第2根柱子：1；第3根柱子：2"},
        {"solved", 2, "121323", "第1根柱子：空；第2根柱子：空；第3根柱子：2、1"},
        {"a refused move says nothing new", 3, "1212", "第1根柱子：3、2；第2根柱子：1；第3根柱子：空"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.disks << QString(r.keys) << QString::fromUtf8(r.words);
}

void BoardTest::screenReadersHearTheDisksOnEachPole()
{
    QFETCH(int, disks);
    QFETCH(QString, keys);
    QFETCH(QString, words);
    FakeForm form(mornixEdition);
    form.click(diskCountButton(disks));
    form.type(keys.toStdString());
    QCOMPARE(QString::fromStdString(form.ui.boardDescription), words);
}

void BoardTest::resetWipesTheBoardInAnyWindowSize_data()
{
    QTest::addColumn<int>("width"); // outer size, pixels at 15 twips each
    QTest::addColumn<int>("height");
    QTest::newRow("designed size") << 787 << 573;
    QTest::newRow("84 x 1") << 84 << 1;
    QTest::newRow("full width, 1 tall") << 787 << 1;
    QTest::newRow("1 x 5") << 1 << 5;
}

// The user may shrink the window to almost nothing before the board is reset: the old
// disks must still go.
void BoardTest::resetWipesTheBoardInAnyWindowSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    FakeForm form(tarvelEdition);
    form.type("12");
    QCOMPARE(form.where(), "2111");
    // The window is told its size in twips: 84 x 1 pixels become 1260 x 15.
    form.f.window.resized(width * 15, height * 15);
    form.click(Control::Option3);
    QCOMPARE(form.where(), "111");
    // Disk 1 stood on pole 2, so a wipe bounded by the shrunken window would leave it in the
    // picture.
    QVERIFY(form.ui.picture() == form.expectedPicture());
}

// The rule both toolkits draw the board by: corners to their nearest device pixels at the
// ratio, half away from zero, in either order, both edges included.
void BoardTest::pointsRoundToDevicePixels_data()
{
    QTest::addColumn<QList<double>>("corners"); // x1, y1, x2, y2 in points
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QList<int>>("box"); // left, top, right, bottom in device pixels

    // A point is 4/3 of a pixel at ratio 1, so 3 and 6 points give 4 and 8.
    QTest::newRow("at 1 x") << QList<double>{0, 0, 3, 6} << 1.0 << QList<int>{0, 0, 4, 8};
    QTest::newRow("corners the other way round")
        << QList<double>{3, 6, 0, 0} << 1.0 << QList<int>{0, 0, 4, 8};
    QTest::newRow("a line, one pixel wide") << QList<double>{1.5, 0, 1.5, 3} << 1.0 << QList<int>{2, 0, 2, 4};
    QTest::newRow("at 1.5 x") << QList<double>{1, 1, 2, 3} << 1.5 << QList<int>{2, 2, 4, 6};
    // 0.375 x 4/3 = 0.5 goes to 1, and 1.125 x 4/3 = 1.5 goes to 2.
    QTest::newRow("half a pixel rounds up")
        << QList<double>{0.375, 0, 1.125, 0} << 1.0 << QList<int>{1, 0, 2, 0};
    QTest::newRow("and away from zero below it")
        << QList<double>{-0.375, 0, 0, 0} << 1.0 << QList<int>{-1, 0, 0, 0};
    QTest::newRow("at 2 x") << QList<double>{1.5, 0.75, 3, 1.5} << 2.0 << QList<int>{4, 2, 8, 4};
}

void BoardTest::pointsRoundToDevicePixels()
{
    QFETCH(QList<double>, corners);
    QFETCH(double, ratio);
    QFETCH(QList<int>, box);
    const DeviceBox b = deviceBox(corners[0], corners[1], corners[2], corners[3], ratio);
    QCOMPARE((QList<int>{b.left, b.top, b.right, b.bottom}), box);
    // Both edges belong to the box, so 0 to 4 is 5 pixels wide, and a line whose two sides meet is
    // 1.
    QCOMPARE(b.width(), box[2] - box[0] + 1);
}

QTEST_GUILESS_MAIN(BoardTest)
#include "BoardTest.moc"
