// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two real programs in a real X server, driven only from outside: xdotool for keys,
// clicks and window lookups, ImageMagick's import for screenshots, and the pixels for
// the result.
#include "ScreenPlaces.h"
#include "XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

// A step that fails the test by itself, as a helper does, ends it there: what follows
// would only fail again after waits of its own.
#define STEP(step)                                                                                           \
    do {                                                                                                     \
        step;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace {
// The polling loops return as soon as their condition holds, so a long bound costs time only in a
// failing run.
constexpr int boundMs = 10000; // the most any wait may take before the test fails

QRect qRect(const PixelRect& r)
{
    // QRect takes a width and a height here, not a right and a bottom edge; its right() is then
    // left + width - 1, which the pixel loops below count on.
    return {r.left, r.top, r.width, r.height};
}

QPoint qPoint(ClickPoint p)
{
    return {p.x, p.y};
}

bool isBlue(QRgb c)
{
    // The limits leave some slack around the disks' pure blue, while the black edges and the white
    // ground both fail them.
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

// Where each disk stands, disk 1 first, read from the picture: "3111" has disk 1 on
// pole 3 and the rest on pole 1; '?' for a disk seen nowhere or twice.
QString readBoard(const QImage& image, int disks)
{
    // A disk starts as unknown and keeps its '?' until it is found, so a half-painted picture
    // matches no expected board and the caller's wait takes another one.
    QString where(disks, QChar('?'));
    QList<int> seen(disks, 0);
    for (int pole = 1; pole <= 3; ++pole) {
        for (int slot = 1; slot <= disks; ++slot) {
            // Slots count from the base line up here, the reverse of the board's own numbering: a
            // lone disk on pole 3 shows at diskProbe(3, 1).
            const ClickPoint probe = diskProbe(pole, slot);
            const int x = probe.x, y = probe.y;
            if (!isBlue(image.pixel(x, y)))
                continue;
            // Walk left from the disk's middle to the end of the blue run. The length of that run
            // tells which disk it is, since the half-width grows in proportion to the disk's
            // number.
            int left = x;
            while (left > 0 && isBlue(image.pixel(left - 1, y)))
                --left;
            // Rounding takes up the black edge, which is not part of the blue run: a run of 2.9
            // units is still disk 3.
            const int n = static_cast<int>(std::lround((x - left + 1) / diskHalfWidthPixels));
            // The range test comes first because n - 1 is used as an index. A second sighting
            // raises the count to 2 without changing the pole, and the loop below then turns the
            // answer into '?'.
            if (n >= 1 && n <= disks && ++seen[n - 1] == 1)
                where[n - 1] = QChar('0' + pole);
        }
    }
    for (int d = 0; d < disks; ++d)
        if (seen[d] != 1)
            where[d] = '?';
    return where;
}

int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    // The area is cut to the image, because a screenshot of a shrunken window may not reach it. If
    // nothing is left, the loops do not run and the count is 0.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

bool bannerShown(const QImage& image)
{
    // More than 20 red pixels are needed, so a few stray ones at the edges of letters do not pass
    // for the banner.
    return countPixels(image, qRect(pixelPlace(Control::Label7, Layout::Tarvel)),
                       [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }) > 20;
}

// A greyed option button draws its caption light; an enabled one draws it dark.
bool optionsEnabled(const QImage& image)
{
    // One dark pixel is enough. A picture too small to hold the caption also gives 0 and so reads
    // as greyed, which is why a test that resizes the window has to check the picture's height as
    // well.
    return countPixels(image, qRect(captionOf(Control::Option3, Layout::Tarvel)),
                       [](QRgb c) { return qGray(c) < 150; }) > 0;
}

bool listShown(const QImage& image, const QRect& area)
{
    // A shown list is mostly pure white even with lines of text in it. The limit uses the whole
    // area, not the part inside the image, so a window too short for the list counts as not
    // showing it.
    return countPixels(image, area, [](QRgb c) { return qGray(c) == 255; }) >
           area.width() * area.height() / 2;
}

// The board in `shot`, with the labels that stand over it blanked: each platform smooths
// text in its own way.
QImage boardWithoutTexts(const QImage& shot, Layout layout)
{
    const QRect area = qRect(boardArea);
    QImage board = shot.copy(area);
    QPainter painter(&board);
    for (const ControlDesign& d : controlTable) {
        if (d.kind != ControlKind::Label)
            continue;
        // The copy's corner is the board area's corner, so a label's place in the window has to be
        // shifted by that much. It is widened by one pixel to the right and below to take in the
        // label's last column and row.
        painter.fillRect(qRect(pixelPlace(d.id, layout)).adjusted(0, 0, 1, 1).translated(-area.topLeft()),
                         Qt::white);
    }
    return board;
}

const QRect mornixList1 = qRect(insideOf(Control::List1, Layout::Mornix));
const QRect mornixList3 = qRect(insideOf(Control::List3, Layout::Mornix));
const QRect tarvelList1 = qRect(insideOf(Control::List1, Layout::Tarvel));
// At 15 twips a pixel, start heights of 5000 and 8600 twips come to about 333 and 573 pixels.
const int tarvelHeight = startHeightPixels(tarvelEdition), mornixHeight = startHeightPixels(mornixEdition);
} // namespace

// One X server serves the whole run, and a test starts its own program on it. The usual path is
// start(), which finds the mapped window, then launch(), which gives it the focus and waits for
// the first picture, then keys and clicks, with waitFor() polling screenshots until the board
// looks as expected. Helpers report a failure but cannot end the test that called them, so calls
// are wrapped in STEP, except where something has to be put back first. cleanup() ends whatever
// program is left.
class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startUpShowsTheBoard_data();
    void startUpShowsTheBoard();
    void manualSolveShowsTheBanner();
    void refusedMoveChangesNothing();
    void demonstrationReturnsAfterItsPresses_data();
    void demonstrationReturnsAfterItsPresses();
    void clicksAloneSolveTheBoard();
    void clicksStepADemonstration();
    void heldSpaceMakesOneMove();
    void resetInATinyWindowLeavesATruePicture();
    void diskCountButtonsResetTheBoard();
    void infoToggleAppearsWhenTheWindowIsTaller();
    void closingDuringADemonstrationEndsTheProgram();
    void destroyedWindowEndsTheProgram_data();
    void destroyedWindowEndsTheProgram();
    void smallScreenShowsTheWholeWindow_data();
    void smallScreenShowsTheWholeWindow();
    void projectorStartFitsTheScreenUnderItsOwnName_data();
    void projectorStartFitsTheScreenUnderItsOwnName();
    void boardIsThisBuildsPicture_data();
    void boardIsThisBuildsPicture();

private:
    QString tool(const QString& program, const QStringList& args, bool mustSucceed = true);
    void launch(const QString& edition);
    // Launches the program and chooses `disks` disks by their button, `diskCount`.
    void launchWithDisks(const QString& edition, Control diskCount, int disks);
    // Then ticks 自动演示: the demonstration waits for its first press.
    void startDemonstration(const QString& edition, Control diskCount, int disks);
    // Starts the program and waits until its window is mapped.
    void start(const QString& edition);
    QImage shot();
    // Takes screenshots until `done` holds for one of them; fails after the bound.
    QImage waitFor(const std::function<bool(const QImage&)>& done, const char* what);
    // Fails unless the window takes the size within the bound.
    void waitForSize(QSize size);
    void key(const QString& keys);
    void click(QPoint at);
    // A button of the program last launched.
    void click(Control button);
    QSize windowSize();
    // Fails unless the program ends within the bound, as a close ends it: status 0,
    // nothing said.
    void expectEndedAsByAClose();

    // The environment handed to the program and to the tools alike, so that they meet on the same
    // display. Tests with a screen of their own replace it for a while and must put it back.
    QProcessEnvironment env_;
    std::unique_ptr<XServer> xserver_;
    // Null while no program is under test; cleanup() relies on that, so it can be called more than
    // once.
    std::unique_ptr<QProcess> app_;
    QTemporaryDir runtime_;
    // The X window id as decimal text, as xdotool prints it and takes it back. start() sets it,
    // and the other helpers need it.
    QString window_;
    // Set by start(). A click on a control looks up its place in this layout, so it must follow
    // the edition that is running.
    Layout layout_ = Layout::Tarvel;
    bool ownBuild_ = false; // launch this build's program even where TOWER_LAUNCHER names another
};

void EndToEndTest::initTestCase()
{
    QVERIFY(runtime_.isValid());
    // Qt complains on standard error about a runtime directory that others can enter, and several
    // tests demand that the program says nothing there.
    QFile::setPermissions(runtime_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    xserver_ = std::make_unique<XServer>(QProcessEnvironment::systemEnvironment(), boundMs);
    QVERIFY2(!xserver_->display().isEmpty(), qPrintable(xserver_->error()));
    env_ = xserver_->environment(QProcessEnvironment::systemEnvironment());
    env_.insert("XDG_RUNTIME_DIR", runtime_.path());
}

// Qt Test calls this after each row of a test, so a program left over from a failed step does not
// reach the next one, where a search by caption could find its window. The wait lets the process
// end before its QProcess is destroyed.
void EndToEndTest::cleanup()
{
    if (app_) {
        app_->kill();
        app_->waitForFinished(boundMs);
        app_.reset();
    }
}

void EndToEndTest::cleanupTestCase()
{
    // The program goes before the server it draws on.
    cleanup();
    xserver_.reset();
}

QString EndToEndTest::tool(const QString& program, const QStringList& args, bool mustSucceed)
{
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(program, args);
    if (!p.waitForFinished(boundMs)) {
        p.kill();
        p.waitForFinished();
    }
    // A failure is recorded here, but the caller runs on until its own STEP notices. With
    // mustSucceed false, a non-zero status is an ordinary answer, as when a window search finds
    // nothing yet.
    if (mustSucceed && (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0))
        QTest::qFail(
            qPrintable(QString("%1 %2 failed: %3")
                           .arg(program, args.join(' '), QString::fromUtf8(p.readAllStandardError()))),
            __FILE__, __LINE__);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void EndToEndTest::launch(const QString& edition)
{
    STEP(start(edition));
    QCOMPARE(tool("xdotool", {"getwindowname", window_}), edition == "tarvel" ? "Tarvel" : "Mornix");
    // Keys are sent to whichever window has the focus, so the focus has to have arrived before the
    // first key; --sync waits for it.
    STEP(tool("xdotool", {"windowfocus", "--sync", window_}));
    // A mapped window may not be painted yet. Four disks on pole 1 show that the board is drawn
    // and the program is ready for input.
    waitFor([](const QImage& img) { return readBoard(img, 4) == "1111"; }, "the first picture");
}

void EndToEndTest::launchWithDisks(const QString& edition, Control diskCount, int disks)
{
    STEP(launch(edition));
    STEP(click(diskCount));
    const QString allOnPole1(disks, QChar('1'));
    STEP(waitFor([&](const QImage& img) { return readBoard(img, disks) == allOnPole1; },
                 qPrintable(QString("%1 disks").arg(disks))));
}

void EndToEndTest::startDemonstration(const QString& edition, Control diskCount, int disks)
{
    STEP(launchWithDisks(edition, diskCount, disks));
    STEP(click(Control::Check1));
    // The greyed buttons are the sign that the demonstration has begun; a press sent earlier would
    // not count as one of its steps.
    STEP(waitFor([](const QImage& img) { return !optionsEnabled(img); }, "side controls greyed"));
}

void EndToEndTest::start(const QString& edition)
{
    const QString caption = edition == "tarvel" ? "Tarvel" : "Mornix";
    layout_ = edition == "tarvel" ? Layout::Tarvel : Layout::Mornix;
    app_ = std::make_unique<QProcess>();
    app_->setProcessEnvironment(env_);
    // This build's program, or another build's through a runner: TOWER_LAUNCHER (Wine,
    // for the Windows edition) with TOWER_TARVEL or TOWER_MORNIX.
    const QString own = edition == "tarvel" ? QStringLiteral(TARVEL_PATH) : QStringLiteral(MORNIX_PATH);
    // An empty launcher means that the program is started directly. With a launcher, its argument
    // is the path in TOWER_TARVEL or TOWER_MORNIX, or this build's own path where that variable is
    // not set.
    const QString launcher = ownBuild_ ? QString() : env_.value("TOWER_LAUNCHER");
    if (launcher.isEmpty())
        app_->start(own, {});
    else
        app_->start(launcher, {env_.value("TOWER_" + edition.toUpper(), own)});
    QVERIFY(app_->waitForStarted(boundMs));
    QElapsedTimer t;
    t.start();
    do {
        // The anchors make the caption match as a whole, and --onlyvisible passes over a window
        // that exists but is not mapped. xdotool fails when nothing matches, which is normal while
        // the program starts, hence the false.
        window_ = tool("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"}, false);
        // A program that has ended maps nothing: its own words say why, at once.
        if (window_.isEmpty() && (app_->state() == QProcess::NotRunning || app_->waitForFinished(20)))
            QFAIL(qPrintable(QString("the program %1 before its window was mapped: %2")
                                 .arg(app_->exitStatus() == QProcess::CrashExit
                                          ? QString("crashed")
                                          : QString("ended with status %1").arg(app_->exitCode()),
                                      QString::fromUtf8(app_->readAllStandardError()))));
    } while (window_.isEmpty() && t.elapsed() < boundMs);
    QVERIFY2(!window_.isEmpty(), "the window is mapped");
}

QImage EndToEndTest::shot()
{
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start("import", {"-window", window_, "png:-"});
    p.waitForFinished(boundMs);
    // If import fails, no PNG arrives and the image is null, which waitFor() skips. One pixel
    // format for all shots lets whole images be compared with ==.
    return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage EndToEndTest::waitFor(const std::function<bool(const QImage&)>& done, const char* what)
{
    QElapsedTimer t;
    t.start();
    QImage image;
    while (t.elapsed() < boundMs) {
        image = shot();
        if (!image.isNull() && done(image))
            return image;
        QThread::msleep(10);
    }
    // The last picture is kept in the temporary directory, to show what the window looked like
    // when the time ran out.
    image.save(QDir::temp().filePath("e2e-failure.png"));
    QTest::qFail(what, __FILE__, __LINE__);
    // After a failure this is merely the last picture taken, and it may be null, so a caller must
    // check for the failure before using it.
    return image;
}

void EndToEndTest::waitForSize(QSize size)
{
    QElapsedTimer t;
    t.start();
    while (windowSize() != size) {
        // windowSize() runs a tool that can fail by itself. Without this check the loop would
        // report the same failure again and again until the bound.
        if (QTest::currentTestFailed())
            return;
        if (t.elapsed() > boundMs) {
            QTest::qFail(
                qPrintable(QString("the window takes the size %1 x %2").arg(size.width()).arg(size.height())),
                __FILE__, __LINE__);
            return;
        }
        QThread::msleep(10);
    }
}

void EndToEndTest::key(const QString& keys)
{
    // The keys come separated by spaces, so "1 2" becomes two arguments and two presses, 20 ms
    // apart.
    tool("xdotool", QStringList{"key", "--delay", "20"} + keys.split(' '));
}

void EndToEndTest::click(QPoint at)
{
    // With --window the point counts from the window's corner, so the click lands in the right
    // place wherever the window stands. Move and click go in one call, the click with the left
    // button.
    tool("xdotool",
         {"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void EndToEndTest::click(Control button)
{
    click(qPoint(clickPoint(button, layout_)));
}

QSize EndToEndTest::windowSize()
{
    const QStringList lines = tool("xdotool", {"getwindowgeometry", "--shell", window_}).split('\n');
    // A new QSize is invalid, -1 x -1, so output without the two lines matches no size that a test
    // waits for.
    QSize size;
    for (const QString& line : lines) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

// Two other tests reuse these rows for their editions and leave the height unread.
void EndToEndTest::startUpShowsTheBoard_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("height");
    QTest::newRow("Tarvel") << "tarvel" << tarvelHeight;
    QTest::newRow("Mornix") << "mornix" << mornixHeight;
}

void EndToEndTest::startUpShowsTheBoard()
{
    QFETCH(QString, edition);
    QFETCH(int, height);
    STEP(launch(edition));
    QCOMPARE(windowSize(), QSize(windowWidthPixels, height));
    const QImage image = shot();
    QCOMPARE(readBoard(image, 4), "1111");
    QVERIFY(!bannerShown(image));
    QVERIFY(optionsEnabled(image));
    // Tarvel keeps its lists hidden at the start, so the check is for Mornix alone.
    if (edition == "mornix")
        QVERIFY(listShown(image, mornixList1));
    // Its window made and shown, the program has said all that a start says: here, with
    // both Chinese faces installed, nothing.
    QCOMPARE(QString::fromUtf8(app_->readAllStandardError()), QString());
}

void EndToEndTest::manualSolveShowsTheBanner()
{
    STEP(launchWithDisks("tarvel", Control::Option2, 2));
    STEP(key("1 2"));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 2) == "21"; }, "disk 1 on pole 2"));
    // Two moves: disk 2 from pole 1 to pole 3, then disk 1 from pole 2 onto it.
    STEP(key("1 3 2 3"));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 2) == "33" && bannerShown(img); },
                 "solved, with the banner"));
}

void EndToEndTest::refusedMoveChangesNothing()
{
    STEP(launch("mornix"));
    const QRect board = qRect(boardArea);
    const QRect result = qRect(pixelPlace(Control::result, Layout::Mornix));
    const QImage before = shot();
    const int resultInk = countPixels(before, result, [](QRgb c) { return qGray(c) < 90; });
    // The status line must be empty first; otherwise ink found there later would not prove that
    // the refused move was answered.
    QCOMPARE(resultInk, 0);
    // Pole 2 is empty at the start, so there is no disk to take from it.
    STEP(key("2 1"));
    QImage after;
    STEP(after = waitFor(
             [&](const QImage& img) {
                 return countPixels(img, result, [](QRgb c) { return qGray(c) < 90; }) > 0;
             },
             "the status line answers"));
    // The answer is awaited before the boards are compared. By then the move has been handled, so
    // an unchanged board means that it was refused and not just still to come.
    QCOMPARE(after.copy(board), before.copy(board));
    QVERIFY(!bannerShown(after));
}

void EndToEndTest::demonstrationReturnsAfterItsPresses_data()
{
    startUpShowsTheBoard_data();
}

void EndToEndTest::demonstrationReturnsAfterItsPresses()
{
    QFETCH(QString, edition);
    STEP(startDemonstration(edition, Control::Option3, 3));

    // The shortest solution for 3 disks, 2 x 2 x 2 - 1 = 7 moves, as readBoard() tells it: in
    // "221" disks 1 and 2 stand on pole 2 and disk 3 on pole 1.
    const QStringList boards{"311", "321", "221", "223", "123", "133", "333"};
    for (int press = 1; press <= 7; ++press) {
        STEP(key("space"));
        const QString expected = boards[press - 1];
        QImage img;
        STEP(img = waitFor([&](const QImage& i) { return readBoard(i, 3) == expected; },
                           qPrintable(QString("press %1 shows %2").arg(press).arg(expected))));
        QVERIFY(!optionsEnabled(img));
        // The banner belongs to the last move alone.
        QCOMPARE(bannerShown(img), press == 7);
    }
    if (edition == "mornix") {
        // The 8th press writes the last execution lines; the board waits for a 9th.
        const QImage before = shot();
        STEP(key("space"));
        QImage traced;
        STEP(traced =
                 waitFor([&](const QImage& i) { return i.copy(mornixList3) != before.copy(mornixList3); },
                         "the finished trace"));
        QCOMPARE(readBoard(traced, 3), "333");
        QVERIFY(!optionsEnabled(traced));
    }
    // The last press, the 8th for Tarvel and the 9th for Mornix, ends the demonstration: the stack
    // is back on pole 1 and the buttons can be used again.
    STEP(key("space"));
    QImage back;
    STEP(back = waitFor([](const QImage& i) { return readBoard(i, 3) == "111" && optionsEnabled(i); },
                        "back to manual play"));
    QVERIFY(!bannerShown(back));
}

// The board under each pole, where a pointer plays it.
const QPoint pole1 = qPoint(poleClick(1)), pole2 = qPoint(poleClick(2)), pole3 = qPoint(poleClick(3));

void EndToEndTest::clicksAloneSolveTheBoard()
{
    STEP(launchWithDisks("tarvel", Control::Option2, 2));
    // The first entry names std::tuple and so fixes the type of the list; the two plain braces
    // after it are converted to that type.
    for (const auto& [from, to, board] :
         {std::tuple{pole1, pole2, "21"}, {pole1, pole3, "23"}, {pole2, pole3, "33"}}) {
        STEP(click(from));
        STEP(click(to));
        STEP(waitFor([board = QString(board)](const QImage& img) { return readBoard(img, 2) == board; },
                     qPrintable(QString("clicked to %1").arg(board))));
    }
    // The banner gets a wait of its own, as the last disk may be on the screen a picture earlier.
    STEP(waitFor([](const QImage& img) { return bannerShown(img); }, "solved, with the banner"));
}

void EndToEndTest::clicksStepADemonstration()
{
    STEP(startDemonstration("mornix", Control::Option2, 2));
    // A click on a pole counts here as a press, whichever pole it is: the first one falls on pole
    // 1, yet disk 1 goes to pole 2. The order is mixed to show that the pole clicked does not
    // choose the move.
    const QPoint steps[] = {pole1, pole3, pole2};
    const char* const boards[] = {"21", "23", "33"};
    for (int press = 0; press < 3; ++press) {
        STEP(click(steps[press]));
        STEP(waitFor([&](const QImage& i) { return readBoard(i, 2) == boards[press]; },
                     qPrintable(QString("click %1 shows %2").arg(press + 1).arg(boards[press]))));
    }
    const QImage before = shot();
    // Three moves solve 2 disks. The fourth press finishes the trace without moving a disk, and
    // the fifth, below, returns to manual play.
    STEP(click(pole2));
    STEP(waitFor([&](const QImage& i) { return i.copy(mornixList3) != before.copy(mornixList3); },
                 "the finished trace"));
    STEP(click(pole1));
    STEP(waitFor([](const QImage& i) { return readBoard(i, 2) == "11" && optionsEnabled(i); },
                 "back to manual play"));
}

// The X server repeats a key held down, as a keyboard does.
void EndToEndTest::heldSpaceMakesOneMove()
{
    STEP(startDemonstration("mornix", Control::Option3, 3));
    STEP(tool("xdotool", {"keydown", "space"}));
    // The key stays down for two seconds, so that the server's repeats reach the program while it
    // waits for the second press.
    QThread::msleep(2000);
    STEP(tool("xdotool", {"keyup", "space"}));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 3) == "311"; }, "the first move"));
    // The wait above ends at the first sight of "311". This pause gives a second move, wrongly
    // made from a repeat, the time to show.
    QThread::msleep(300);
    const QImage held = shot();
    QCOMPARE(readBoard(held, 3), "311");
    QVERIFY(!optionsEnabled(held));
    // A real press after the release must still work, so the repeats were ignored without leaving
    // the key blocked.
    STEP(key("space"));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 3) == "321"; },
                 "the next press, the next move"));
}

// Shrunk to a sliver, the window still keeps the whole picture: a reset then, by the
// space key on the focused 自动演示, shows when the window is large again.
void EndToEndTest::resetInATinyWindowLeavesATruePicture()
{
    STEP(launch("mornix"));
    // One disk is moved away so that the reset can be seen: "2111" must become "1111".
    STEP(key("1 2"));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 4) == "2111"; }, "disk 1 on pole 2"));
    STEP(tool("xdotool", {"windowsize", window_, "84", "1"}));
    // The key may go out only when the window has really shrunk, or the reset would happen at the
    // full size and prove nothing.
    STEP(waitForSize(QSize(84, 1)));
    STEP(key("space"));
    STEP(tool("xdotool",
              {"windowsize", window_, QString::number(windowWidthPixels), QString::number(mornixHeight)}));
    QImage grown;
    STEP(grown =
             waitFor([](const QImage& img) { return img.height() == mornixHeight && !optionsEnabled(img); },
                     "the demonstration started, the window large again"));
    QCOMPARE(readBoard(grown, 4), "1111");
}

void EndToEndTest::diskCountButtonsResetTheBoard()
{
    STEP(launch("tarvel"));
    STEP(key("1 3"));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 4) == "3111"; }, "a move"));
    STEP(click(Control::Option5));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 5) == "11111"; }, "5 disks"));
    STEP(click(Control::Option2));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 2) == "11"; }, "2 disks"));
}

void EndToEndTest::infoToggleAppearsWhenTheWindowIsTaller()
{
    STEP(launch("tarvel"));
    // The move is made while the lists are hidden, and its line must be there when they appear.
    STEP(key("1 2"));
    // 420 pixels lies between the start height of about 333 and the 573 that the toggle sets, so
    // the sizes below can only come from the toggle.
    STEP(tool("xdotool", {"windowsize", window_, QString::number(windowWidthPixels), "420"}));
    STEP(waitForSize(QSize(windowWidthPixels, 420)));
    STEP(waitFor([](const QImage& img) { return img.height() == 420; }, "the taller window"));
    STEP(click(Control::Check2));
    QImage expanded;
    STEP(expanded = waitFor(
             [](const QImage& img) { return img.height() == mornixHeight && listShown(img, tarvelList1); },
             "the lists shown, 8600 twips tall"));
    QCOMPARE(windowSize(), QSize(windowWidthPixels, mornixHeight));
    QVERIFY(countPixels(expanded, tarvelList1, [](QRgb c) { return qGray(c) < 90; }) > 0); // the logged move
    STEP(click(Control::Check2));
    // The second click goes to the start height and not back to the 420 given before.
    STEP(waitFor([](const QImage& img) { return img.height() == tarvelHeight; }, "5000 twips tall again"));
    QCOMPARE(windowSize(), QSize(windowWidthPixels, tarvelHeight));
}

void EndToEndTest::closingDuringADemonstrationEndsTheProgram()
{
    STEP(launch("mornix"));
    STEP(click(Control::Check1));
    STEP(waitFor([](const QImage& img) { return !optionsEnabled(img); }, "the demonstration starts"));
    STEP(key("space"));
    STEP(waitFor([](const QImage& img) { return readBoard(img, 4) == "2111"; }, "the first move"));

    // The close request a window manager sends.
    Display* x = XOpenDisplay(xserver_->display().toLatin1().constData());
    QVERIFY(x);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_.toULong();
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    // Format 32 means that the data is read as longs: the first names the request, the second is
    // its time.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, which is the program itself.
    XSendEvent(x, e.xclient.window, False, NoEventMask, &e);
    XFlush(x);
    XCloseDisplay(x);
    expectEndedAsByAClose();
}

void EndToEndTest::expectEndedAsByAClose()
{
    QVERIFY2(app_->waitForFinished(boundMs), "the program ends");
    QCOMPARE(app_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(app_->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(app_->readAllStandardError()), QString());
    // The program has ended, so cleanup() finds nothing left to kill.
    app_.reset();
}

// Another client destroys the window instead of asking it to close, in manual play and
// inside a demonstration's wait for a press.
void EndToEndTest::destroyedWindowEndsTheProgram_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<bool>("demonstrating");
    for (const char* edition : {"tarvel", "mornix"})
        for (const bool demonstrating : {false, true})
            QTest::addRow("%s, %s", edition, demonstrating ? "a demonstration's wait" : "manual play")
                << QString(edition) << demonstrating;
}

void EndToEndTest::destroyedWindowEndsTheProgram()
{
    QFETCH(QString, edition);
    QFETCH(bool, demonstrating);
    STEP(launch(edition));
    if (demonstrating) {
        STEP(click(Control::Check1));
        STEP(waitFor([](const QImage& img) { return !optionsEnabled(img); }, "the demonstration starts"));
        // One press, one move: the demonstration is then inside its wait for the second press when
        // the window goes.
        STEP(key("space"));
        STEP(waitFor([](const QImage& img) { return readBoard(img, 4) == "2111"; }, "the first move"));
    } else {
        STEP(key("1 2"));
        STEP(waitFor([](const QImage& img) { return readBoard(img, 4) == "2111"; }, "a move"));
    }
    STEP(tool("xdotool", {"windowclose", window_}));
    expectEndedAsByAClose();
}

// An old projector's screen, smaller than the design: the window at the program's own
// scale, whole on the screen, played by clicks on its poles there (pole 3 stands off a
// 640 x 480 screen at 1 x), under the screen's enlargement asked too, which cannot go
// below 1 x.
void EndToEndTest::smallScreenShowsTheWholeWindow_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("asked");
    // The scale comes in steps of 0.05 and leaves 80 pixels of the height free. For Mornix on 640
    // x 480, (480 - 80) / 573 is 0.698, which gives 0.65.
    QTest::addColumn<double>("scale");
    QTest::newRow("Tarvel, 800 x 600") << "tarvel"
                                       << "800x600"
                                       << "" << 1.0;
    QTest::newRow("Mornix, 800 x 600") << "mornix"
                                       << "800x600"
                                       << "" << 0.9;
    QTest::newRow("Tarvel, 640 x 480") << "tarvel"
                                       << "640x480"
                                       << "" << 0.8;
    QTest::newRow("Mornix, 640 x 480") << "mornix"
                                       << "640x480"
                                       << "" << 0.65;
    QTest::newRow("Mornix 2 x, 640 x 480") << "mornix"
                                           << "640x480"
                                           << "2" << 0.65;
}

void EndToEndTest::smallScreenShowsTheWholeWindow()
{
    QFETCH(QString, edition);
    QFETCH(QString, screen);
    QFETCH(QString, asked);
    QFETCH(double, scale);
    const XServer projector(QProcessEnvironment::systemEnvironment(), boundMs, screen);
    QVERIFY2(!projector.display().isEmpty(), qPrintable(projector.error()));
    const QProcessEnvironment own = env_;
    env_ = projector.environment(env_);
    if (!asked.isEmpty())
        env_.insert("QT_SCALE_FACTOR", asked);
    // The guard is declared after the server and therefore runs before it is destroyed: the
    // program ends while its display still exists. It also runs when a step returns early, so the
    // next test gets the usual environment back.
    const auto restore = qScopeGuard([&] {
        cleanup();
        env_ = own;
    });
    // start() and not launch(), since launch() reads the board at places meant for 1 x and would
    // wait in vain on a smaller one.
    STEP(start(edition));
    QMap<QString, int> geometry;
    for (const QString& line : tool("xdotool", {"getwindowgeometry", "--shell", window_}).split('\n'))
        geometry.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    const QStringList screenSize = screen.split('x');
    const QRect shown(geometry["X"], geometry["Y"], geometry["WIDTH"], geometry["HEIGHT"]);
    const Edition& e = edition == "tarvel" ? tarvelEdition : mornixEdition;
    // The window must lie wholly on the screen and have the scaled size. One pixel of difference
    // is allowed, as scaled sizes are rounded.
    QVERIFY2(QRect(0, 0, screenSize[0].toInt(), screenSize[1].toInt()).contains(shown) &&
                 std::abs(shown.width() - twipsToPixels(windowWidth, scale)) <= 1 &&
                 std::abs(shown.height() - twipsToPixels(e.startHeight, scale)) <= 1,
             qPrintable(QString("%1,%2 %3 x %4 at %5 x")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(scale)));
    // The probes are scaled like the window. Two points are enough here: the lowest slot of pole
    // 1, filled at the start, and that of pole 3, still empty.
    const ClickPoint lowest = diskProbe(1, 1, scale), onPole3 = diskProbe(3, 1, scale);
    const auto diskAt = [](const QImage& img, ClickPoint p) {
        return img.pixel(p.x, p.y) == qRgb(0, 0, 255);
    };
    STEP(waitFor([&](const QImage& img) { return diskAt(img, lowest) && !diskAt(img, onPole3); },
                 "the board"));
    for (const int pole : {1, 3})
        STEP(click(qPoint(poleClick(pole, scale))));
    STEP(
        waitFor([&](const QImage& img) { return diskAt(img, onPole3); }, "a disk moved to pole 3 by clicks"));
    QCOMPARE(QString::fromUtf8(app_->readAllStandardError()), QString());
}

// A projector start on a screen too small for the enlargement asked: the window at the
// factor that fits, started once, under the program's own name, with the environment as
// given. Where the platform cannot be told before Qt starts (a Wayland session named
// that Qt leaves for X), the program starts again with that factor, under its own name.
void EndToEndTest::projectorStartFitsTheScreenUnderItsOwnName_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("screen");
    // The factor also comes in steps of 0.05. Tarvel on 1024 x 768 is held by its width: (1024 -
    // 16) / 787 is 1.28, which gives 1.25. On 1920 x 1080 the 2 asked needs 2 x 787 + 16 = 1590
    // pixels, so it stays.
    QTest::addColumn<double>("given");
    QTest::addColumn<bool>("startedAgain");
    QTest::newRow("Tarvel 2 x, 1024 x 768") << "tarvel"
                                            << "1024x768" << 1.25 << false;
    QTest::newRow("Mornix 2 x, 1024 x 768") << "mornix"
                                            << "1024x768" << 1.1 << false;
    QTest::newRow("Mornix 2 x, 1280 x 800") << "mornix"
                                            << "1280x800" << 1.25 << false;
    QTest::newRow("Tarvel 2 x, 1920 x 1080: fits") << "tarvel"
                                                   << "1920x1080" << 2.0 << false;
    QTest::newRow("Tarvel 2 x, 1024 x 768, started again") << "tarvel"
                                                           << "1024x768" << 1.25 << true;
    QTest::newRow("Mornix 2 x, 1280 x 800, started again") << "mornix"
                                                           << "1280x800" << 1.25 << true;
}

void EndToEndTest::projectorStartFitsTheScreenUnderItsOwnName()
{
    QFETCH(QString, edition);
    QFETCH(QString, screen);
    QFETCH(double, given);
    QFETCH(bool, startedAgain);
    const XServer projector(QProcessEnvironment::systemEnvironment(), boundMs, screen);
    QVERIFY2(!projector.display().isEmpty(), qPrintable(projector.error()));
    const QProcessEnvironment own = env_;
    env_ = projector.environment(env_);
    env_.insert("QT_SCALE_FACTOR", "2");
    if (startedAgain)
        env_.insert("XDG_SESSION_TYPE", "wayland");
    else
        env_.remove("XDG_SESSION_TYPE");
    // Not wrapped in STEP: a return here would leave env_ pointing at the small screen for the
    // tests that follow. The failure is checked after env_ is put back.
    start(edition);
    const QString pid = QString::number(app_ ? app_->processId() : 0);
    const QSize size = QTest::currentTestFailed() ? QSize() : windowSize();
    env_ = own;
    if (QTest::currentTestFailed())
        return;
    // Linux gives the name of the program now running in this process. The id is the one QProcess
    // started, so a second start has to happen in the same process and end under the edition's own
    // name.
    QFile comm("/proc/" + pid + "/comm");
    QVERIFY(comm.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(comm.readAll()).trimmed(), edition);
    const int height = edition == "tarvel" ? tarvelHeight : mornixHeight;
    // Tarvel at 1.25 x is 787 x 1.25 = 983.75 pixels wide, so the real width can only be near it,
    // within one pixel.
    QVERIFY2(std::abs(size.width() - windowWidthPixels * given) <= 1 &&
                 std::abs(size.height() - height * given) <= 1,
             qPrintable(QString("%1 x %2 at %3 x").arg(size.width()).arg(size.height()).arg(given)));
    if (!startedAgain) {
        // This file holds the environment the process was started with, its entries separated by
        // zero bytes. The 2 still there shows that no second start with another factor took place,
        // so rows that do start again skip the check.
        QFile environment("/proc/" + pid + "/environ");
        QVERIFY(environment.open(QIODevice::ReadOnly));
        QVERIFY(environment.readAll().split('\0').contains("QT_SCALE_FACTOR=2"));
    }
    // The program is ended here, before the projector server it draws on is destroyed at the end
    // of the test.
    cleanup();
}

// The board that another build's programs draw, run through TOWER_LAUNCHER, is pixel for
// pixel this build's outside the texts, at the start and after a move by keys: the Windows edition under
// Wine against Linux's.
void EndToEndTest::boardIsThisBuildsPicture_data()
{
    startUpShowsTheBoard_data();
}

void EndToEndTest::boardIsThisBuildsPicture()
{
    QFETCH(QString, edition);
    if (env_.value("TOWER_LAUNCHER").isEmpty())
        QSKIP("no other build's programs to compare with");
    QList<QImage> pictures[2];
    for (const bool own : {true, false}) {
        // start() reads the flag, so it need hold only during launch(). It is cleared straight
        // after, without a STEP between, so that a failed launch cannot leave it set for another
        // test.
        ownBuild_ = own;
        launch(edition);
        ownBuild_ = false;
        // The flag serves as the index: pictures[1] is this build's and pictures[0] the other's.
        // Each gets two pictures, the start and the board after the move.
        pictures[own] << boardWithoutTexts(shot(), layout_);
        key("1 3");
        pictures[own] << boardWithoutTexts(
            waitFor([](const QImage& img) { return readBoard(img, 4) == "3111"; }, "the move"), layout_);
        // The first program must be gone before the second starts, because both windows have the
        // same caption and start() searches by it.
        cleanup();
    }
    QCOMPARE(pictures[false], pictures[true]);
}

// The test draws on images and opens no window, so it needs no display of its own; the programs
// get theirs from the server it starts.
QTEST_GUILESS_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
