// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "RandomKeys.h"
#include "TestEditions.h"

#include "app/FormDesign.h"
#include "app/Units.h"
#include "moves/MoveEngine.h"
#include "recursion/Solver.h"
#include "window/Form1.h"
#include "window/LogList.h"
#include "window/Look.h"
#include "window/Surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {
// Points to device pixels at 96 dpi, at the screen's device pixel ratio.
int px(double points)
{
    return static_cast<int>(std::lround(points * pixelsPerPoint * qApp->devicePixelRatio()));
}

int twips(int t)
{
    return twipsToPixels(t);
}

// Each design face, then the families that may stand for it: the real face, then the
// stand-ins, by their own names.
const std::pair<QString, QStringList> designFaces[] = {
    {"宋体", {"宋体", "SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW"}},
    {"幼圆", {"幼圆", "YouYuan", "WenQuanYi Zen Hei", "WenQuanYi Zen Hei Sharp"}},
};

// Whether text drawn in `font` is drawn in one of `families` (fontconfig may name a
// family in the locale's language: WenQuanYi Zen Hei is 文泉驿正黑 under zh_CN).
bool drawnInOneOf(const QFont& font, const QStringList& families)
{
    const QString drawn = QFontInfo(font).family();
    return std::any_of(families.cbegin(), families.cend(), [&drawn](const QString& f) {
        return QFontDatabase::hasFamily(f) && QFontInfo(QFont(f)).family() == drawn;
    });
}

// Declares `name`, a window of `edition` shown on the screen, as QFETCH declares a
// column's value; where the window is never exposed, the test fails there and ends.
#define OPEN_WINDOW(name, edition)                                                                           \
    const auto name = std::make_unique<Form1>(edition, FakeForm::contact);                                   \
    QVERIFY2(QTest::qWaitForWindowExposed(name.get()), "the window was never exposed")

// Points on the window to the logical pixels that a pointer clicks.
QPoint at(double x, double y)
{
    return QPoint(pointsToPixels(x), pointsToPixels(y));
}

// The lines a word-wrapped text takes in `width` pixels.
int wrappedLines(const QFont& font, int width, const QString& text)
{
    const QFontMetrics metrics(font);
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
    return qRound(double(wrapped.height()) / metrics.lineSpacing());
}

void selectDisks(Form1& w, int disks)
{
    w.state().controls.setChecked(diskCountButton(disks), true);
}

// Counts the key presses that reach one control.
class KeyCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::KeyPress;
        return false;
    }
};
// The parts of a widget that it is asked to paint.
class PaintedParts : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Until nothing more is posted: the picture shown, its paint done.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Counts the board resets: each one empties the move-step log once.
class CountingForm : public Form1 {
public:
    using Form1::Form1;
    int resets = 0;
    void showLinesCleared(Control list) override
    {
        resets += list == Control::List1;
        Form1::showLinesCleared(list);
    }
};

// Plays a script of "k<char>" keys and "c<x>,<y>" / "r<x>,<y>" left and right clicks,
// in points, on the real window.
void play(Form1& w, const QString& script)
{
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        if (step.startsWith('k')) {
            QTest::keyClick(w.windowHandle(), step.at(1).toLatin1());
            continue;
        }
        const QStringList xy = step.mid(1).split(',');
        QTest::mouseClick(&w, step.startsWith('r') ? Qt::RightButton : Qt::LeftButton, {},
                          at(xy[0].toDouble(), xy[1].toDouble()));
    }
}
// Tab, or Shift+Tab, to the focused control.
void tab(Form1& w, bool backwards)
{
    if (backwards)
        QTest::keyClick(w.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
}

// Tabs until the focus reaches a disk-count button: that button, or none after a round
// of the window.
QWidget* tabToDiskCounts(Form1& w, bool backwards)
{
    for (int i = 0; i < controlCount; ++i) {
        tab(w, backwards);
        if (auto* focused = qobject_cast<QRadioButton*>(QApplication::focusWidget()))
            return focused;
    }
    return nullptr;
}
} // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void windowTakesItsEditionsSize_data();
    void windowTakesItsEditionsSize();
    void windowCarriesTheMenuEntrysIcon();
    void controlsStandWhereTheDesignPutsThem_data();
    void controlsStandWhereTheDesignPutsThem();
    void designFacesSettleOnFamiliesThisMachineHas();
    void tabKeyVisitsControlsInDesignOrder();
    void placementKeepsTheWindowReachable_data();
    void placementKeepsTheWindowReachable();
    void drawingAreaHoldsTheDesignUnderAnyFrame_data();
    void drawingAreaHoldsTheDesignUnderAnyFrame();
    void darkDesktopSchemeLeavesTheDesignColours();
    void initialBoardPixels_data();
    void initialBoardPixels();
    void erasingRepairsTheRealPicture();
    void realPictureStaysInStepWithThePoles();
    void drawingInATinyWindowIsKept();
    void resetRepaintsOnlyWhatChanged_data();
    void resetRepaintsOnlyWhatChanged();
    void resetInATinyWindowLeavesATruePicture_data();
    void resetInATinyWindowLeavesATruePicture();
    void wholeRepaintBeforeAResetLeavesNoStaleDisk_data();
    void wholeRepaintBeforeAResetLeavesNoStaleDisk();
    void everyFocusedControlLetsTheWindowSeeKeys_data();
    void everyFocusedControlLetsTheWindowSeeKeys();
    void arbitraryKeyEventsKeepTheRealBoardSound();
    void demonstrationRunsThroughTheRealEventPump_data();
    void demonstrationRunsThroughTheRealEventPump();
    void pointerPlaysLikeThePoleKeys_data();
    void pointerPlaysLikeThePoleKeys();
    void tapPlaysLikeAClick();
    void demonstrationStepsByClicks_data();
    void demonstrationStepsByClicks();
    void heldSpaceStepsOnce_data();
    void heldSpaceStepsOnce();
    void diskCountClickResetsOnce_data();
    void diskCountClickResetsOnce();
    void diskCountsAreOneTabStopAtTheSelectedCount_data();
    void diskCountsAreOneTabStopAtTheSelectedCount();
    void keysOnTheFocusedDiskCountChooseAsClicks_data();
    void keysOnTheFocusedDiskCountChooseAsClicks();
    void selectingAnExecutionLineSelectsItsCallLine();
    void infoToggleResizesTheWindow();
    void infoToggleKeepsAWidthTheUserGave();
    void aboutBoxShowsTitleIconButtonAndAddress();
    void smallScreenHoldsTheWholeDesign_data();
    void smallScreenHoldsTheWholeDesign();
};

void Form1Test::windowTakesItsEditionsSize_data()
{
    addEditionColumn();
    QTest::addColumn<int>("height");
    QTest::newRow("Tarvel") << &tarvelEdition << 333;
    QTest::newRow("Mornix") << &mornixEdition << 573;
}

void Form1Test::windowTakesItsEditionsSize()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, height);
    OPEN_WINDOW(w, *edition);
    QCOMPARE(w->windowTitle(), QString::fromUtf8(edition->windowCaption.data()));
    QCOMPARE(w->frameGeometry().size(), QSize(787, height));
    const QPoint off = w->frameGeometry().center() - w->screen()->availableGeometry().center();
    QVERIFY2(off.manhattanLength() <= 2, "centred on the screen");
    QCOMPARE(w->font().pixelSize(), 12);
}

// X11 desktops take a window's icon from the window itself: the menu entry's picture, at
// the sizes of a title bar and of a task switcher.
void Form1Test::windowCarriesTheMenuEntrysIcon()
{
    // Each edition its own, so that a task bar showing both tells them apart.
    QImage images[2];
    int i = 0;
    for (const Edition* edition : {&tarvelEdition, &mornixEdition}) {
        OPEN_WINDOW(w, *edition);
        QTRY_VERIFY(!w->windowIcon().isNull()); // given once the window is drawn
        const QIcon icon = w->windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        QVERIFY(icon.availableSizes().contains(QSize(128, 128)));
        images[i] = icon.pixmap(QSize(32, 32)).toImage();
        // The picture's light face, not an empty image.
        QVERIFY(images[i++].pixelColor(10, 4).lightness() > 200);
    }
    QVERIFY(images[0] != images[1]);
}

void Form1Test::controlsStandWhereTheDesignPutsThem_data()
{
    addEditionColumn();
    QTest::addColumn<int>("control");
    for (const Edition* e : {&tarvelEdition, &mornixEdition})
        for (const ControlDesign& d : controlTable)
            QTest::addRow("%s %s", e->windowCaption.data(), d.name().data()) << e << static_cast<int>(d.id);
}

void Form1Test::controlsStandWhereTheDesignPutsThem()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, control);
    const auto c = static_cast<Control>(control);
    const ControlDesign& d = designOf(c);
    OPEN_WINDOW(w, *edition);
    QWidget* widget = w->control(c);
    QCOMPARE(widget->objectName(),
             QString::fromUtf8(d.name().data(), static_cast<qsizetype>(d.name().size())));

    const Place& p = d.placeIn(edition->layout);
    QRect expected(twips(p.left), twips(p.top), twips(p.width), twips(p.height));
    QString text = QString::fromUtf8(d.text.data(), static_cast<qsizetype>(d.text.size()));
    if (c == Control::Label5) {
        expected.setWidth(px(edition->hintLine2Width));
        text =
            QString::fromUtf8(edition->hintLine2.data(), static_cast<qsizetype>(edition->hintLine2.size()));
    }
    if (c == Control::Label1)
        text =
            QString::fromUtf8(edition->hintLine1.data(), static_cast<qsizetype>(edition->hintLine1.size()));
    QCOMPARE(QRect(widget->mapTo(w.get(), QPoint(0, 0)), widget->size()), expected); // on the window
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text(), text);

    const bool isList = d.kind == ControlKind::List;
    QCOMPARE(widget->isVisibleTo(w.get()), isList ? edition->logsShownAtStart : visibleAtDesign(c, *edition));

    const FontSpec& font = d.fontIn(edition->layout).family.empty() ? windowFont : d.fontIn(edition->layout);
    const QStringList& families = designFaces[font.family == "宋体" ? 0 : 1].second;
    QVERIFY2(drawnInOneOf(widget->font(), families), qPrintable(QFontInfo(widget->font()).family()));
    QCOMPARE(widget->font().pixelSize(), px(font.points));
    QCOMPARE(widget->font().bold(), font.bold);

    if (d.textColour != platformColour) {
        const Colour bgr = d.textColour;
        QCOMPARE(widget->palette().color(QPalette::WindowText),
                 QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    }
}

// The machine has Debian's stand-ins (the install step puts them there): each face
// settles on one of them in any locale, and so the program says nothing of missing fonts.
// It is the first that fontconfig itself resolves to a family here, though the program
// asks it only where the font database knows none of them by any name.
void Form1Test::designFacesSettleOnFamiliesThisMachineHas()
{
    const QHash<QString, QString> chosen = chooseFaces();
    for (const auto& [face, families] : designFaces) {
        const QString family = chosen.value(face);
        QVERIFY2(families.contains(family) && QFontDatabase::hasFamily(family),
                 qPrintable(face + " on " + family));
        const auto resolved = std::find_if(families.cbegin(), families.cend(),
                                           [](const QString& f) { return QFontDatabase::hasFamily(f); });
        QCOMPARE(family, *resolved);
    }
}

void Form1Test::tabKeyVisitsControlsInDesignOrder()
{
    OPEN_WINDOW(w, mornixEdition);
    QList<QWidget*> expected;
    for (const Control c : tabOrder)
        expected.push_back(w->control(c));
    QList<QWidget*> chain;
    QWidget* next = expected.front();
    do {
        if (expected.contains(next))
            chain.push_back(next);
        next = next->nextInFocusChain();
    } while (next != expected.front());
    QCOMPARE(chain, expected);
}

void Form1Test::placementKeepsTheWindowReachable_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("fits: centred") << QRect(0, 0, 1280, 1024) << QSize(787, 573) << QPoint(246, 225);
    QTest::newRow("fits under a panel") << QRect(0, 32, 1280, 992) << QSize(780, 492) << QPoint(250, 282);
    QTest::newRow("exactly the area") << QRect(0, 0, 800, 600) << QSize(800, 600) << QPoint(0, 0);
    QTest::newRow("too wide (Tarvel at 2x)") << QRect(0, 0, 1280, 1024) << QSize(1574, 666) << QPoint(0, 0);
    QTest::newRow("too tall") << QRect(0, 0, 1024, 600) << QSize(787, 760) << QPoint(0, 0);
    QTest::newRow("too large, second screen")
        << QRect(1280, 24, 1280, 1000) << QSize(1574, 1146) << QPoint(1280, 24);
}

void Form1Test::placementKeepsTheWindowReachable()
{
    QFETCH(QRect, available);
    QFETCH(QSize, outer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(Form1::placement(available, outer), topLeft);
}

// Frame thickness, both sides added, to the client area: the outer size holds while the
// frame leaves the design whole, down to the lists' bottom border (544) or Tarvel's pole
// numbers (289); a thicker frame makes the window taller by the difference.
void Form1Test::drawingAreaHoldsTheDesignUnderAnyFrame_data()
{
    addEditionColumn();
    QTest::addColumn<bool>("moreInfo");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("area");
    const Edition* mornix = &mornixEdition;
    const Edition* tarvel = &tarvelEdition;
    QTest::newRow("Mornix, none (X without a window manager)")
        << mornix << true << QSize(0, 0) << QSize(787, 573);
    QTest::newRow("Mornix, thin X frame") << mornix << true << QSize(2, 25) << QSize(785, 548);
    QTest::newRow("Mornix, as thick as the design allows")
        << mornix << true << QSize(4, 29) << QSize(783, 544);
    QTest::newRow("Mornix, Qt's own on Wayland") << mornix << true << QSize(6, 33) << QSize(781, 544);
    QTest::newRow("Mornix, thick") << mornix << true << QSize(8, 60) << QSize(779, 544);
    QTest::newRow("Tarvel, Qt's own on Wayland") << tarvel << false << QSize(6, 33) << QSize(781, 300);
    QTest::newRow("Tarvel, as thick as the design allows")
        << tarvel << false << QSize(4, 44) << QSize(783, 289);
    QTest::newRow("Tarvel, thick") << tarvel << false << QSize(8, 60) << QSize(779, 289);
    QTest::newRow("Tarvel with 更多信息, Qt's own on Wayland")
        << tarvel << true << QSize(6, 33) << QSize(781, 544);
    QTest::newRow("Tarvel with 更多信息, thin X frame") << tarvel << true << QSize(2, 25) << QSize(785, 548);
    // An invalid frame: one the platform does not tell (KWin's own on Wayland), taken as
    // KWin's title bar.
    QTest::newRow("Mornix, unknown") << mornix << true << QSize() << QSize(787, 544);
    QTest::newRow("Tarvel, unknown") << tarvel << false << QSize() << QSize(787, 296);
    QTest::newRow("Tarvel with 更多信息, unknown") << tarvel << true << QSize() << QSize(787, 544);
}

void Form1Test::drawingAreaHoldsTheDesignUnderAnyFrame()
{
    QFETCH(const Edition*, edition);
    QFETCH(bool, moreInfo);
    QFETCH(QSize, frame);
    QFETCH(QSize, area);
    OPEN_WINDOW(w, *edition);
    w->state().controls.setChecked(Control::Check2, moreInfo);
    QCOMPARE(w->drawingArea(QSize(787, moreInfo ? 573 : 333),
                            frame.isValid() ? std::optional(frame) : std::nullopt),
             area);
}

// A desktop's dark scheme reaches the program as the application's palette.
void Form1Test::darkDesktopSchemeLeavesTheDesignColours()
{
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(QPalette(QColor(0x32, 0x32, 0x32))); // dark face, light text
    OPEN_WINDOW(w, mornixEdition);
    OPEN_WINDOW(fresh, mornixEdition);
    QApplication::setPalette(desktop);
    selectDisks(*w, 3);
    for (const auto& [from, to] : {std::pair{1, 3}, {1, 2}, {3, 2}})
        QVERIFY(movedisk(w->state(), static_cast<std::int16_t>(from), static_cast<std::int16_t>(to)));
    drawFreshBoard(fresh->state(), w->state());
    QVERIFY(w->surface() == fresh->surface());

    const QImage shown = w->grab().toImage();
    const auto colour = [&shown](double x, double y) { return shown.pixelColor(at(x, y)).name(); };
    QCOMPARE(colour(300, 40), "#efefef");  // the face
    QCOMPARE(colour(20, 200), "#000000");  // the base line
    QCOMPARE(colour(110, 120), "#000000"); // pole 1, repaired where its disks stood
    QCOMPARE(colour(50, 192), "#000000");  // the outline of disk 3's left edge
    QCOMPARE(w->control(Control::List1)->palette().color(QPalette::Base).name(), "#ffffff");
    QCOMPARE(w->control(Control::Label11)->palette().color(QPalette::WindowText).name(), "#000000");
    QCOMPARE(w->control(Control::Label1)->palette().color(QPalette::WindowText).name(), "#0000c0");
}

void Form1Test::initialBoardPixels_data()
{
    addDiskCountRows();
}

void Form1Test::initialBoardPixels()
{
    QFETCH(int, disks);
    OPEN_WINDOW(w, tarvelEdition);
    selectDisks(*w, disks);
    const QImage& image = w->surface();
    const QRgb bg = w->palette().color(QPalette::Window).rgb();
    const auto at = [&image](double x, double y) { return image.pixel(px(x), px(y)) & 0xFFFFFF; };

    for (int x = 0; x < 590; x += 7)
        QCOMPARE(at(x, 200), 0u);
    const int topOfStack = 200 - 15 * disks;
    for (const int x : {110, 300, 490}) {
        for (int y = 80; y < topOfStack; ++y)
            QCOMPARE(at(x, y), 0u);
        QCOMPARE(image.pixel(px(x), px(80) - 1), bg);
        QCOMPARE(image.pixel(px(x) + 1, px(120)), bg);
    }
    for (int d = 1; d <= disks; ++d) {
        const int top = topOfStack + 15 * (d - 1), left = 110 - 20 * d, right = 110 + 20 * d;
        QCOMPARE(at(left, top + 7), 0u);
        QCOMPARE(at(right, top + 7), 0u);
        QCOMPARE(at(left + 5, top), 0u);
        QCOMPARE(image.pixel(px(left) + 1, px(top) + 1), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(px(right) - 1, px(top + 15) - 1), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(px(left) - 1, px(top) + 3), bg);
    }
}

void Form1Test::erasingRepairsTheRealPicture()
{
    OPEN_WINDOW(w, tarvelEdition);
    selectDisks(*w, 2);
    const QImage& image = w->surface();
    QVERIFY(movedisk(w->state(), 1, 2));
    for (int x = px(70); x <= px(150); ++x)
        QCOMPARE(image.pixel(x, px(185)) & 0xFFFFFF, 0u);
    for (int y = px(80); y <= px(185); ++y)
        QCOMPARE(image.pixel(px(110), y) & 0xFFFFFF, 0u);
    QVERIFY(movedisk(w->state(), 1, 3));
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(image.pixel(x, px(200)) & 0xFFFFFF, 0u);
    for (int y = px(80); y <= px(200); ++y)
        QCOMPARE(image.pixel(px(110), y) & 0xFFFFFF, 0u);
}

void Form1Test::realPictureStaysInStepWithThePoles()
{
    OPEN_WINDOW(played, mornixEdition);
    OPEN_WINDOW(fresh, mornixEdition);
    selectDisks(*played, 5);
    QRandomGenerator random(7);
    for (int i = 0; i < 60; ++i) {
        movedisk(played->state(), static_cast<std::int16_t>(random.bounded(1, 4)),
                 static_cast<std::int16_t>(random.bounded(1, 4)));
        drawFreshBoard(fresh->state(), played->state());
        QVERIFY2(played->surface() == fresh->surface(), qPrintable(QString("after move %1").arg(i)));
    }
}

void Form1Test::drawingInATinyWindowIsKept()
{
    QWidget sliver;
    sliver.resize(84, 1);
    Surface surface(sliver);
    surface.filledBox({100, 150}, {120, 160}, blue);
    QCOMPARE(surface.image().pixel(px(110), px(155)), qRgb(0, 0, 255));
}

void Form1Test::resetRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<int>("disks");     // after the reset, from 4
    QTest::addColumn<QRect>("changes"); // in points
    QTest::newRow("the same board again") << 4 << QRect();
    QTest::newRow("a disk more") << 5 << QRect(QPoint(10, 125), QPoint(210, 200));
}

// A reset wipes the whole board and draws it again; only what then differs is painted.
void Form1Test::resetRepaintsOnlyWhatChanged()
{
    QFETCH(int, disks);
    QFETCH(QRect, changes);
    OPEN_WINDOW(w, mornixEdition);
    settle();
    PaintedParts parts;
    w->installEventFilter(&parts);
    QTest::mouseClick(w->control(diskCountButton(disks)), Qt::LeftButton);
    QCOMPARE(w->state().diskCount, disks);
    settle();
    const QRect board = w->boardObject()->geometry();
    const QRect allowed = QRect(at(changes.left(), changes.top()), at(changes.right(), changes.bottom()))
                              .adjusted(-1, -1, 1, 1);
    const QRegion onTheBoard = parts.painted & board;
    QVERIFY2((onTheBoard - allowed).isEmpty(),
             qPrintable(QString("painted %1 of the board").arg(onTheBoard.boundingRect().width())));
    QCOMPARE(onTheBoard.isEmpty(), changes.isNull());
}

void Form1Test::resetInATinyWindowLeavesATruePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("demonstration"); // the reset at its start and at its end, else a new disk count
    QTest::newRow("84 x 1, a new disk count") << QSize(84, 1) << false;
    QTest::newRow("787 x 1, a demonstration") << QSize(787, 1) << true;
    QTest::newRow("1 x 5, a new disk count") << QSize(1, 5) << false;
}

// Shrunk to a sliver while the board is reset, the window shows the true board once it is
// large again.
void Form1Test::resetInATinyWindowLeavesATruePicture()
{
    QFETCH(QSize, size);
    QFETCH(bool, demonstration);
    OPEN_WINDOW(w, mornixEdition);
    play(*w, "k1 k2");
    QCOMPARE(QString::fromStdString(boardWhere(w->state())), "2111");
    const QSize designed = w->size();
    w->resize(size);
    QTRY_COMPARE(w->size(), size);
    if (demonstration) {
        QTimer driver;
        connect(&driver, &QTimer::timeout, w.get(), [&] {
            if (!w->state().spacePressed)
                QTest::keyClick(w->windowHandle(), Qt::Key_Space);
        });
        driver.start(1);
        w->state().controls.setChecked(Control::Check1, true);
    } else {
        w->state().controls.setChecked(Control::Option3, true);
    }
    w->resize(designed);
    QTRY_COMPARE(w->size(), designed);

    OPEN_WINDOW(fresh, mornixEdition);
    drawFreshBoard(fresh->state(), w->state());
    QVERIFY(w->surface() == fresh->surface());
    const QRect board = w->boardObject()->geometry();
    QCOMPARE(w->grab(board).toImage(), fresh->grab(board).toImage());
}

void Form1Test::wholeRepaintBeforeAResetLeavesNoStaleDisk_data()
{
    QTest::addColumn<QSize>("sizeAtTheMove"); // empty: the design's
    QTest::newRow("a move in a 9 x 31 window, then the design's size") << QSize(9, 31);
    QTest::newRow("a move, then the window uncovered") << QSize();
}

// A program behind its input handles a move, the window painted whole (grown again, or
// uncovered) and a reset in one go, before the move's drawing has been put on the screen:
// the screen then shows the board that the reset left, with no disk of the move on it.
void Form1Test::wholeRepaintBeforeAResetLeavesNoStaleDisk()
{
    QFETCH(QSize, sizeAtTheMove);
    OPEN_WINDOW(w, mornixEdition);
    selectDisks(*w, 2);
    settle();
    const QSize designed = w->size();
    if (!sizeAtTheMove.isEmpty()) {
        w->resize(sizeAtTheMove);
        QTRY_COMPARE(w->size(), sizeAtTheMove);
        settle();
    }
    QVERIFY(movedisk(w->state(), 1, 2));
    w->resize(designed);
    w->repaint(); // as the platform has a window painted at once when it grows or is uncovered
    w->state().controls.setChecked(Control::Option3, true);
    settle();

    OPEN_WINDOW(fresh, mornixEdition);
    drawFreshBoard(fresh->state(), w->state());
    QVERIFY(w->surface() == fresh->surface());
    const QRect board = w->boardObject()->geometry() & w->rect();
    const QImage onScreen =
        w->screen()->grabWindow(w->winId(), board.x(), board.y(), board.width(), board.height()).toImage();
    QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32),
             fresh->grab(board).toImage().convertToFormat(QImage::Format_RGB32));
}

void Form1Test::everyFocusedControlLetsTheWindowSeeKeys_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("keypad");
    for (const Control c :
         {Control::Check1, Control::List1, Control::Option4, Control::List2, Control::List3})
        QTest::addRow("%s", controlName(c).data()) << static_cast<int>(c) << false;
    QTest::newRow("keypad into List1") << static_cast<int>(Control::List1) << true;
}

void Form1Test::everyFocusedControlLetsTheWindowSeeKeys()
{
    QFETCH(int, control);
    QFETCH(bool, keypad);
    OPEN_WINDOW(w, mornixEdition);
    QWidget* focused = w->control(static_cast<Control>(control));
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    KeyCounter counter;
    focused->installEventFilter(&counter);
    const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(w->windowHandle(), Qt::Key_1, modifiers);
    QTest::keyClick(w->windowHandle(), Qt::Key_3, modifiers);
    QCOMPARE(counter.presses, 2); // the control still gets every key
    QCOMPARE(w->state().pole3[1], 1);
    // Each keystroke is acted on once: the pair made one move and is used up.
    QCOMPARE(w->state().controls.itemCount(Control::List1), 1);
    QCOMPARE(w->state().startNum, 0);
    QCOMPARE(w->state().goalNum, 0);
    QCOMPARE(static_cast<QLabel*>(w->control(Control::result))->text(), "成功");
}

// Key events as a platform may send them: any text, surrogate pairs, no text at all.
void Form1Test::arbitraryKeyEventsKeepTheRealBoardSound()
{
    OPEN_WINDOW(w, mornixEdition);
    OPEN_WINDOW(fresh, mornixEdition);
    selectDisks(*w, 3);
    w->control(Control::List1)->setFocus();
    QRandomGenerator random(11);
    int moves = 0;
    for (int i = 0; i < 1500; ++i) {
        const char32_t c = randomCharacter(random);
        const QString text = random.bounded(20) == 0 ? QString() : QString::fromUcs4(&c, 1);
        const auto modifiers = random.bounded(4) == 0 ? Qt::KeypadModifier : Qt::NoModifier;
        const std::array before{w->state().pole1, w->state().pole2, w->state().pole3};
        QTest::sendKeyEvent(QTest::Press, w->windowHandle(), Qt::Key_unknown, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, w->windowHandle(), Qt::Key_unknown, text, modifiers);
        moves += before != std::array{w->state().pole1, w->state().pole2, w->state().pole3};
    }
    QVERIFY(moves > 10);
    QCOMPARE(w->state().controls.itemCount(Control::List1), moves); // one line per move made
    drawFreshBoard(fresh->state(), w->state());
    QVERIFY(w->surface() == fresh->surface());
    QVERIFY(!w->state().autoMode);
}

void Form1Test::demonstrationRunsThroughTheRealEventPump_data()
{
    addEditionColumn();
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("logsShown");
    QTest::addColumn<QString>("focusWaitsOn"); // a screen reader's user hears it
    QTest::newRow("Tarvel") << &tarvelEdition << 4 << false << "board";
    QTest::newRow("Tarvel with its logs shown") << &tarvelEdition << 4 << true << "List1";
    QTest::newRow("Mornix") << &mornixEdition << 5 << true << "List1";
}

void Form1Test::demonstrationRunsThroughTheRealEventPump()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, presses);
    QFETCH(bool, logsShown);
    QFETCH(QString, focusWaitsOn);
    OPEN_WINDOW(w, *edition);
    if (logsShown != w->state().controls.isChecked(Control::Check2))
        w->state().controls.setChecked(Control::Check2, logsShown);
    selectDisks(*w, 2);
    QWidget* const check1 = w->control(Control::Check1);
    check1->setFocus(); // as when the box is ticked by its key or a click
    int sent = 0;
    bool greyed = true;
    QTimer driver;
    connect(&driver, &QTimer::timeout, w.get(), [&] {
        if (w->state().spacePressed)
            return; // the last press is not taken yet
        greyed = greyed && !w->control(Control::Option3)->isEnabled() && !check1->isEnabled() &&
                 w->focusWidget() && w->focusWidget()->objectName() == focusWaitsOn;
        ++sent;
        QTest::keyClick(w->windowHandle(), Qt::Key_Space);
    });
    driver.start(2);
    w->state().controls.setChecked(Control::Check1, true); // returns when the demonstration is over
    driver.stop();

    QCOMPARE(sent, presses);
    QVERIFY2(greyed, "greyed, with the focus waiting where a pupil can follow");
    // The greyed box handed the focus on; it has it back, not the emptied log.
    QCOMPARE(w->focusWidget(), check1);
    QVERIFY(!w->state().autoMode);
    QVERIFY(!w->state().controls.isChecked(Control::Check1));
    QVERIFY(w->control(Control::Check1)->isEnabled());
    QVERIFY(w->control(Control::Option3)->isEnabled());
    QCOMPARE(w->state().controls.itemCount(Control::List1), 0);
    QCOMPARE(w->state().pole1, (Pole{0, 1, 2, 0, 0, 0}));
}

void Form1Test::pointerPlaysLikeThePoleKeys_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("lines");
    const struct {
        const char* name;
        const char* script;
        const char* where;
        const char* result;
        int lines;
    } rows[] = {
        {"a pair of clicks", "c110,150 c490,150", "3111", "成功", 1},
        {"a refused pair", "c300,150 c110,150", "1111", "失败", 0},
        {"off the board", "c300,60 c110,230 c700,150 c490,60", "1111", "", 0},
        {"right button", "r110,150 r490,150", "1111", "", 0},
        {"key then click", "k1 c490,190", "3111", "成功", 1},
        {"click then key", "c20,100 k2", "2111", "成功", 1},
        {"on the pole numbers", "c110,210 c300,210", "2111", "成功", 1},
        {"column edges", "c204,150 c206,150 c394,150 c396,150", "3111", "成功", 2},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString(r.script) << QString(r.where) << QString::fromUtf8(r.result)
                              << r.lines;
}

void Form1Test::pointerPlaysLikeThePoleKeys()
{
    QFETCH(QString, script);
    QFETCH(QString, where);
    QFETCH(QString, result);
    QFETCH(int, lines);
    OPEN_WINDOW(w, mornixEdition);
    OPEN_WINDOW(fresh, mornixEdition);
    play(*w, script);
    QCOMPARE(QString::fromStdString(boardWhere(w->state())), where);
    QCOMPARE(static_cast<QLabel*>(w->control(Control::result))->text(), result);
    QCOMPARE(w->state().controls.itemCount(Control::List1), lines);
    QCOMPARE(w->state().startNum, 0);
    drawFreshBoard(fresh->state(), w->state());
    QVERIFY(w->surface() == fresh->surface());
}

void Form1Test::tapPlaysLikeAClick()
{
    OPEN_WINDOW(w, tarvelEdition);
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice()); // ours to delete
    for (const QPoint p : {at(110, 150), at(300, 150)}) {
        QTest::touchEvent(w->windowHandle(), screen.get()).press(0, p);
        QTest::touchEvent(w->windowHandle(), screen.get()).release(0, p);
    }
    QCOMPARE(QString::fromStdString(boardWhere(w->state())), "2111");
    QCOMPARE(w->state().controls.itemCount(Control::List1), 1); // one tap, one key
}

void Form1Test::demonstrationStepsByClicks_data()
{
    addEditionColumn();
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("mixed"); // clicks and spaces in turn
    QTest::newRow("Tarvel, clicks") << &tarvelEdition << 8 << false;
    QTest::newRow("Mornix, clicks") << &mornixEdition << 9 << false;
    QTest::newRow("Mornix, clicks and spaces") << &mornixEdition << 9 << true;
}

void Form1Test::demonstrationStepsByClicks()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, presses);
    QFETCH(bool, mixed);
    OPEN_WINDOW(w, *edition);
    selectDisks(*w, 3);
    play(*w, "c110,150"); // a click before the demonstration: a pending pole, no step
    int sent = 0;
    QTimer driver;
    connect(&driver, &QTimer::timeout, w.get(), [&] {
        if (w->state().spacePressed)
            return;
        // Clicks on the greyed controls reach the window, off the board: no step.
        for (const Control c : {Control::Option5, Control::Check1})
            QTest::mouseClick(w->control(c), Qt::LeftButton);
        if (mixed && sent % 2 == 1)
            QTest::keyClick(w->windowHandle(), Qt::Key_Space);
        else
            play(*w, sent % 3 == 0 ? "c20,190" : sent % 3 == 1 ? "c300,100" : "c600,215");
        ++sent;
    });
    driver.start(2);
    w->state().controls.setChecked(Control::Check1, true);
    driver.stop();

    QCOMPARE(sent, presses);
    QCOMPARE(w->state().diskCount, 3);
    QVERIFY(!w->state().autoMode);
    QCOMPARE(QString::fromStdString(boardWhere(w->state())), "111");
    QCOMPARE(w->state().startNum, 1); // still pending, as a typed "1" would be
}

void Form1Test::heldSpaceStepsOnce_data()
{
    demonstrationRunsThroughTheRealEventPump_data();
}

// Space held down: the platform sends the key again and again, marked as repeats, until
// it is let go. Each hold makes one step.
void Form1Test::heldSpaceStepsOnce()
{
    QFETCH(const Edition*, edition);
    QFETCH(int, presses);
    OPEN_WINDOW(w, *edition);
    selectDisks(*w, 2);
    int held = 0;
    int repeats = 0;
    std::vector<int> movesAtHold;
    QTimer driver;
    connect(&driver, &QTimer::timeout, w.get(), [&] {
        const bool again = repeats > 0 && repeats < 20;
        if (!again && w->state().spacePressed)
            return; // the last press is not taken yet
        if (!again) {
            movesAtHold.push_back(w->state().controls.itemCount(Control::List1));
            ++held;
            repeats = 0;
        }
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), again);
        QCoreApplication::sendEvent(w->windowHandle(), &key);
        ++repeats;
    });
    driver.start(1);
    w->state().controls.setChecked(Control::Check1, true); // returns when the demonstration is over
    driver.stop();

    QCOMPARE(held, presses);
    // One move a hold; Mornix's last hold only ends the wait after the solve.
    std::vector<int> expected{0, 1, 2, 3, 3};
    expected.resize(static_cast<std::size_t>(presses));
    QCOMPARE(movesAtHold, expected);
}

void Form1Test::diskCountClickResetsOnce_data()
{
    QTest::addColumn<int>("clicked");
    QTest::newRow("the selected count") << 4;
    QTest::newRow("another count") << 3;
}

void Form1Test::diskCountClickResetsOnce()
{
    QFETCH(int, clicked);
    CountingForm w(tarvelEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    play(w, "k1 k3");
    QCOMPARE(w.state().controls.itemCount(Control::List1), 1);
    QTest::mouseClick(w.control(diskCountButton(clicked)), Qt::LeftButton);
    QCOMPARE(w.resets, 1);
    QCOMPARE(w.state().diskCount, clicked);
    QCOMPARE(QString::fromStdString(boardWhere(w.state())), QString(clicked, '1'));
    QCOMPARE(w.state().controls.itemCount(Control::List1), 0);
    // A value set by the program still runs the Click at once.
    w.state().controls.setChecked(Control::Option5, true);
    QCOMPARE(w.resets, 2);
    QCOMPARE(w.state().diskCount, 5);
}

void Form1Test::diskCountsAreOneTabStopAtTheSelectedCount_data()
{
    addEditionColumn();
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("selected");    // 4: as start-up left it
    QTest::addColumn<bool>("pressedOff"); // "2" pressed first and let go off it: no click
    for (const Edition* e : {&tarvelEdition, &mornixEdition}) {
        for (const bool backwards : {false, true})
            for (const int selected : {4, 3})
                QTest::addRow("%s, %s, %d selected", e->windowCaption.data(), backwards ? "Shift+Tab" : "Tab",
                              selected)
                    << e << backwards << selected << false;
        QTest::addRow("%s, Tab, 2 pressed and let go off it", e->windowCaption.data())
            << e << false << 4 << true;
    }
}

// From the first Tab on, in either direction, and whoever selected the count.
void Form1Test::diskCountsAreOneTabStopAtTheSelectedCount()
{
    QFETCH(const Edition*, edition);
    QFETCH(bool, backwards);
    QFETCH(int, selected);
    QFETCH(bool, pressedOff);
    OPEN_WINDOW(w, *edition);
    if (selected != 4)
        selectDisks(*w, selected);
    if (pressedOff) {
        QWidget* two = w->control(Control::Option2);
        QTest::mousePress(two, Qt::LeftButton);
        QTest::mouseRelease(two, Qt::LeftButton, {}, two->rect().bottomRight() + QPoint(50, 50));
        QCOMPARE(QApplication::focusWidget(), two);
    }
    QWidget* const button = w->control(diskCountButton(selected));
    QCOMPARE(tabToDiskCounts(*w, backwards), button);
    tab(*w, backwards); // out of the group at once
    QVERIFY(!qobject_cast<QRadioButton*>(QApplication::focusWidget()));
    QCOMPARE(tabToDiskCounts(*w, backwards), button); // round the window, back at it
    QCOMPARE(w->state().diskCount, selected);
}

void Form1Test::keysOnTheFocusedDiskCountChooseAsClicks_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("held"); // the keyboard repeats the key before it is let go
    const std::pair<const char*, Qt::Key> arrows[] = {
        {"Left", Qt::Key_Left}, {"Up", Qt::Key_Up}, {"Right", Qt::Key_Right}, {"Down", Qt::Key_Down}};
    for (const auto& [name, key] : arrows) {
        const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
        QTest::addRow("%s from 4, right after start-up", name) << 4 << int(key) << 4 + step << true << false;
        QTest::addRow("%s from 3", name) << 3 << int(key) << 3 + step << true << false;
        // Held, it chooses once: its repeats are not the next button's, which has one more
        // beyond it.
        const int held = step < 0 ? 4 : 3;
        QTest::addRow("%s from %d, held", name, held) << held << int(key) << held + step << true << true;
        // Past either end nothing is chosen, and nothing is reset.
        const int end = step < 0 ? 2 : 5;
        QTest::addRow("%s from %d, the end", name, end) << end << int(key) << end << false << false;
    }
    // Starting over, as a click on the selected count does.
    QTest::newRow("space on 4, right after start-up") << 4 << int(Qt::Key_Space) << 4 << true << false;
    QTest::newRow("space on 2") << 2 << int(Qt::Key_Space) << 2 << true << false;
}

// Reached by Tab, as a keyboard user reaches it, the selected count takes the keys.
void Form1Test::keysOnTheFocusedDiskCountChooseAsClicks()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, chosen);
    QFETCH(bool, reset);
    QFETCH(bool, held);
    CountingForm w(tarvelEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (from != 4)
        selectDisks(w, from);
    play(w, "k1 k3");
    const int resets = w.resets;
    QCOMPARE(tabToDiskCounts(w, false), w.control(diskCountButton(from)));
    QTest::keyPress(w.windowHandle(), static_cast<Qt::Key>(key));
    for (int i = 0; held && i < 5; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(w.windowHandle(), &repeat);
    }
    QTest::keyRelease(w.windowHandle(), static_cast<Qt::Key>(key));
    QCOMPARE(w.state().diskCount, chosen);
    QVERIFY(static_cast<QAbstractButton*>(w.control(diskCountButton(chosen)))->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.control(diskCountButton(chosen)));
    QCOMPARE(w.resets - resets, reset ? 1 : 0);
    QCOMPARE(w.state().controls.itemCount(Control::List1), reset ? 0 : 1);
    QCOMPARE(QString::fromStdString(boardWhere(w.state())),
             reset ? QString(chosen, '1') : "3" + QString(chosen - 1, '1'));
}

void Form1Test::selectingAnExecutionLineSelectsItsCallLine()
{
    OPEN_WINDOW(w, mornixEdition);
    selectDisks(*w, 3);
    Hanno(w->state(), 3, 1, 3, 2); // outside a demonstration: the whole trace at once
    auto* calls = static_cast<LogList*>(w->control(Control::List2));
    auto* executions = static_cast<LogList*>(w->control(Control::List3));
    QCOMPARE(executions->count(), 7);
    const int named[] = {3, 4, 2, 6, 7, 5, 1};
    QTest::mouseClick(executions->viewport(), Qt::LeftButton, {}, executions->rowRect(0).center());
    QCOMPARE(calls->currentRow(), named[0] - 1);
    for (int row = 1; row < 7; ++row) {
        QTest::keyClick(executions, Qt::Key_Down);
        QCOMPARE(executions->currentRow(), row);
        QCOMPARE(calls->currentRow(), named[row] - 1);
    }
    // Ctrl+C copies the selected line.
    QTest::keyClick(executions, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), executions->line(6));
    // Selecting a call line selects nothing else; the texts stay as they were.
    QTest::mouseClick(calls->viewport(), Qt::LeftButton, {}, calls->rowRect(3).center());
    QCOMPARE(calls->currentRow(), 3);
    QCOMPARE(executions->currentRow(), 6);
    QCOMPARE(executions->line(0), QString::fromUtf8("  1 执行Hanno( 1, 1, 3, 2)对应第  3次调用"));
}

void Form1Test::infoToggleResizesTheWindow()
{
    OPEN_WINDOW(w, tarvelEdition);
    w->state().controls.setChecked(Control::Check2, true);
    QCOMPARE(w->frameGeometry().size(), QSize(787, 573));
    QVERIFY(w->control(Control::List1)->isVisible());
    QVERIFY(w->control(Control::Check2)->isVisible());
    w->state().controls.setChecked(Control::Check2, false);
    QCOMPARE(w->frameGeometry().size(), QSize(787, 333));
    QVERIFY(!w->control(Control::List1)->isVisible());
}

void Form1Test::infoToggleKeepsAWidthTheUserGave()
{
    OPEN_WINDOW(w, tarvelEdition);
    w->resize(900, 420);
    const int outerWidth = w->frameGeometry().width();
    w->state().controls.setChecked(Control::Check2, true);
    QCOMPARE(w->frameGeometry().size(), QSize(outerWidth, 573));
    w->state().controls.setChecked(Control::Check2, false);
    QCOMPARE(w->frameGeometry().size(), QSize(outerWidth, 333));
}

void Form1Test::aboutBoxShowsTitleIconButtonAndAddress()
{
    OPEN_WINDOW(w, mornixEdition);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QTimer::singleShot(0, w.get(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        box->accept();
    });
    static_cast<QAbstractButton*>(w->control(Control::Command1))->click();
    QCOMPARE(title, "关于");
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, 1);
    QVERIFY(text.contains("Mornix"));
    QVERIFY(text.contains(QString::fromUtf8(FakeForm::contact.data())));
}

// An old projector's screen, too small for the design at 1 x: the window at the program's
// own scale below 1, whole on the screen, every control where the design puts it at that
// scale, its text whole, the board drawn at that scale and played by clicks on it. CTest
// runs this on 800 x 600 and 640 x 480 screens too; the default 800 x 800 holds both.
void Form1Test::smallScreenHoldsTheWholeDesign_data()
{
    addEditionColumn();
    QTest::addColumn<double>("scale");
    const struct {
        QSize screen;
        const Edition* edition;
        double scale;
    } rows[] = {
        {{800, 800}, &tarvelEdition, 1},   {{800, 800}, &mornixEdition, 1},
        {{800, 600}, &tarvelEdition, 1},   {{800, 600}, &mornixEdition, 0.9},
        {{640, 480}, &tarvelEdition, 0.8}, {{640, 480}, &mornixEdition, 0.65},
    };
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const auto& r : rows)
        if (r.screen == screen)
            QTest::addRow("%s on %d x %d", r.edition->windowCaption.data(), screen.width(), screen.height())
                << r.edition << r.scale;
}

void Form1Test::smallScreenHoldsTheWholeDesign()
{
    QFETCH(const Edition*, edition);
    QFETCH(double, scale);
    OPEN_WINDOW(w, *edition);
    QCOMPARE(w->scale(), scale);
    const QHash<QString, QString> faces = chooseFaces();
    const QRect outer = w->frameGeometry();
    QVERIFY2(
        w->screen()->availableGeometry().contains(outer),
        qPrintable(
            QString("%1,%2 %3 x %4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
    QCOMPARE(outer.width(), twipsToPixels(windowWidth, scale));
    QVERIFY(std::abs(outer.height() - twipsToPixels(edition->startHeight, scale)) <= 1);

    for (const ControlDesign& d : controlTable) {
        QWidget* widget = w->control(d.id);
        const Place& p = d.placeIn(edition->layout);
        const int width = d.id == Control::Label5 ? pointsToPixels(edition->hintLine2Width, scale)
                                                  : twipsToPixels(p.width, scale);
        const QRect expected(twipsToPixels(p.left, scale), twipsToPixels(p.top, scale), width,
                             twipsToPixels(p.height, scale));
        QCOMPARE(QRect(widget->mapTo(w.get(), QPoint(0, 0)), widget->size()), expected);
        const FontSpec& font =
            d.fontIn(edition->layout).family.empty() ? windowFont : d.fontIn(edition->layout);
        QCOMPARE(widget->font().pixelSize(), fontPixels(font.points, scale));
        // Its text whole: a label's in no more lines than at 1 x, where the design's box
        // holds them; a button's beside its mark within its width.
        if (const auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const int width1 =
                d.id == Control::Label5 ? pointsToPixels(edition->hintLine2Width) : twipsToPixels(p.width);
            QCOMPARE(wrappedLines(label->font(), label->width(), label->text()),
                     wrappedLines(makeFont(font, faces), width1, label->text()));
        }
        // A list's lines: a whole 4-disk demonstration's, and two more, read without scrolling,
        // as at 1 x.
        if (const auto* list = qobject_cast<LogList*>(widget))
            QVERIFY2(list->viewport()->height() / list->rowHeight() >= 17, d.name().data());
        if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const QStyle* style = button->style();
            const bool option = d.kind == ControlKind::Option;
            const int mark = d.kind == ControlKind::Button ? 2 * style->pixelMetric(QStyle::PM_ButtonMargin)
                             : option
                                 ? style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button)
                                 : style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + mark <= button->width(),
                     d.name().data());
        }
    }

    const QImage& image = w->surface();
    const QRgb bg = w->palette().color(QPalette::Window).rgb();
    const auto pixel = [&image, scale](double x, double y) {
        return image.pixel(pointsToPixels(x, scale), pointsToPixels(y, scale));
    };
    for (int x = 0; x < 590; x += 7)
        QCOMPARE(pixel(x, 200) & 0xFFFFFF, 0u);
    for (const int x : {110, 300, 490}) {
        QCOMPARE(pixel(x, 120) & 0xFFFFFF, 0u);
        QCOMPARE(image.pixel(pointsToPixels(x, scale) + 2, pointsToPixels(120, scale)), bg);
    }
    QCOMPARE(pixel(100, 192), qRgb(0, 0, 255)); // the largest of the four disks
    QCOMPARE(pixel(20, 192), bg);

    // Pole 3 stands off a 640 x 480 screen at 1 x: a click there plays all the same.
    for (const double x : {110, 490})
        QTest::mouseClick(w.get(), Qt::LeftButton, {},
                          QPoint(pointsToPixels(x, scale), pointsToPixels(150, scale)));
    QCOMPARE(QString::fromStdString(boardWhere(w->state())), "3111");
}

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
