// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two real programs in a real X server, driven only from outside: xdotool for keys,
// clicks and window lookups, ImageMagick's import for screenshots, and the pixels for
// the result.
#include "ClickPoints.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

namespace {
constexpr int boundMs = 10000; // the most any wait may take before the test fails

int px(double points)
{
    return static_cast<int>(std::lround(points * 4.0 / 3.0));
}

bool isBlue(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

// Where each disk stands, disk 1 first, read from the picture: "3111" has disk 1 on
// pole 3 and the rest on pole 1; '?' for a disk seen nowhere or twice.
QString readBoard(const QImage& image, int disks)
{
    QString where(disks, QChar('?'));
    QList<int> seen(disks, 0);
    for (int pole = 1; pole <= 3; ++pole) {
        const int x = px(110 + 190 * (pole - 1));
        for (int slot = 1; slot <= disks; ++slot) {
            const int y = px(200 - 15 * (disks - slot + 1) + 7.5);
            if (!isBlue(image.pixel(x, y)))
                continue;
            int left = x;
            while (left > 0 && isBlue(image.pixel(left - 1, y)))
                --left;
            const int n = static_cast<int>(std::lround((x - left + 1) / (20 * 4.0 / 3.0)));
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
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

bool bannerShown(const QImage& image)
{
    return countPixels(image, {592, 16, 195, 41},
                       [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }) > 20;
}

// A greyed option button draws its caption light; an enabled one draws it dark.
bool optionsEnabled(const QImage& image)
{
    return countPixels(image, {64, 16, 14, 17}, [](QRgb c) { return qGray(c) < 150; }) > 0;
}

bool listShown(const QImage& image, const QRect& area)
{
    return countPixels(image, area, [](QRgb c) { return qGray(c) == 255; }) >
           area.width() * area.height() / 2;
}

// The board, from the top of the poles to the base line.
const QRect boardArea(0, px(70), 787, px(135));

// The board in `shot`, with the labels that stand over it blanked: each platform smooths
// text in its own way. The labels' places are in twips, 15 a pixel at the tests' 96 dpi.
QImage boardWithoutTexts(const QImage& shot, Layout layout)
{
    QImage board = shot.copy(boardArea);
    QPainter painter(&board);
    for (const ControlDesign& d : controlTable) {
        if (d.kind != ControlKind::Label)
            continue;
        const Place& p = d.placeIn(layout);
        const QRect label(p.left / 15, p.top / 15, p.width / 15 + 1, p.height / 15 + 1);
        painter.fillRect(label.translated(-boardArea.topLeft()), Qt::white);
    }
    return board;
}

const QRect mornixList1{448 + 4, 336 + 4, 300, 150};
const QRect mornixList3{184 + 4, 336 + 4, 230, 150};
const QRect tarvelList1{488 + 4, 336 + 4, 300, 150};
} // namespace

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
    void boardIsThisBuildsPicture_data();
    void boardIsThisBuildsPicture();

private:
    QString tool(const QString& program, const QStringList& args, bool mustSucceed = true);
    void launch(const QString& edition);
    QImage shot();
    // Takes screenshots until `done` holds for one of them; fails after the bound.
    QImage waitFor(const std::function<bool(const QImage&)>& done, const char* what);
    void key(const QString& keys);
    void click(QPoint at);
    // A button of the program last launched.
    void click(Control button);
    QSize windowSize();

    QProcessEnvironment env_;
    QString display_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> app_;
    QTemporaryDir runtime_;
    QString window_;
    Layout layout_ = Layout::Tarvel;
    bool ownBuild_ = false; // launch this build's program even where TOWER_LAUNCHER names another
};

void EndToEndTest::initTestCase()
{
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The server picks a free display itself and writes its number, so that no other X
    // server on the machine, started at the same moment, can take the same one.
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xvfb_->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QVERIFY2(xvfb_->waitForStarted(boundMs), "Xvfb starts");
    QElapsedTimer started;
    started.start();
    while (!xvfb_->canReadLine() && started.elapsed() < boundMs)
        xvfb_->waitForReadyRead(100);
    const QByteArray number = xvfb_->readLine().trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb names its display");
    display_ = ":" + QString::fromLatin1(number);

    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("DISPLAY", display_);
    env_.remove("QT_QPA_PLATFORM");
    env_.remove("WAYLAND_DISPLAY");
    env_.insert("XDG_RUNTIME_DIR", runtime_.path());
    QElapsedTimer t;
    t.start();
    while (tool("xdotool", {"getdisplaygeometry"}, false).isEmpty()) {
        QVERIFY2(t.elapsed() < boundMs && xvfb_->state() == QProcess::Running, "the X server answers");
        QThread::msleep(20);
    }
}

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
    cleanup();
    if (xvfb_) {
        xvfb_->terminate();
        if (!xvfb_->waitForFinished(boundMs))
            xvfb_->kill();
        xvfb_->waitForFinished(boundMs);
    }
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
    if (mustSucceed && (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0))
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(args.join(' ')),
                 p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void EndToEndTest::launch(const QString& edition)
{
    const QString caption = edition == "tarvel" ? "Tarvel" : "Mornix";
    layout_ = edition == "tarvel" ? Layout::Tarvel : Layout::Mornix;
    app_ = std::make_unique<QProcess>();
    app_->setProcessEnvironment(env_);
    // This build's program, or another build's through a runner: TOWER_LAUNCHER (Wine,
    // for the Windows edition) with TOWER_TARVEL or TOWER_MORNIX.
    const QString own = edition == "tarvel" ? QStringLiteral(TARVEL_PATH) : QStringLiteral(MORNIX_PATH);
    const QString launcher = ownBuild_ ? QString() : env_.value("TOWER_LAUNCHER");
    if (launcher.isEmpty())
        app_->start(own, {});
    else
        app_->start(launcher, {env_.value("TOWER_" + edition.toUpper(), own)});
    QVERIFY(app_->waitForStarted(boundMs));
    QElapsedTimer t;
    t.start();
    do {
        window_ = tool("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"}, false);
        if (window_.isEmpty())
            QThread::msleep(20);
    } while (window_.isEmpty() && t.elapsed() < boundMs);
    QVERIFY2(!window_.isEmpty(), "the window is mapped");
    QCOMPARE(tool("xdotool", {"getwindowname", window_}), caption);
    tool("xdotool", {"windowfocus", "--sync", window_});
    waitFor([](const QImage& img) { return readBoard(img, 4) == "1111"; }, "the first picture");
}

QImage EndToEndTest::shot()
{
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start("import", {"-window", window_, "png:-"});
    p.waitForFinished(boundMs);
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
    image.save(QDir::temp().filePath("e2e-failure.png"));
    QTest::qFail(what, __FILE__, __LINE__);
    return image;
}

void EndToEndTest::key(const QString& keys)
{
    tool("xdotool", QStringList{"key", "--delay", "20"} + keys.split(' '));
}

void EndToEndTest::click(QPoint at)
{
    tool("xdotool",
         {"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void EndToEndTest::click(Control button)
{
    const ClickPoint at = clickPoint(button, layout_);
    click(QPoint(at.x, at.y));
}

QSize EndToEndTest::windowSize()
{
    const QStringList lines = tool("xdotool", {"getwindowgeometry", "--shell", window_}).split('\n');
    QSize size;
    for (const QString& line : lines) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

void EndToEndTest::startUpShowsTheBoard_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("height");
    QTest::newRow("Tarvel") << "tarvel" << 333;
    QTest::newRow("Mornix") << "mornix" << 573;
}

void EndToEndTest::startUpShowsTheBoard()
{
    QFETCH(QString, edition);
    QFETCH(int, height);
    launch(edition);
    QCOMPARE(windowSize(), QSize(787, height));
    const QImage image = shot();
    QCOMPARE(readBoard(image, 4), "1111");
    QVERIFY(!bannerShown(image));
    QVERIFY(optionsEnabled(image));
    if (edition == "mornix")
        QVERIFY(listShown(image, mornixList1));
}

void EndToEndTest::manualSolveShowsTheBanner()
{
    launch("tarvel");
    click(Control::Option2);
    waitFor([](const QImage& img) { return readBoard(img, 2) == "11"; }, "2 disks");
    key("1 2");
    waitFor([](const QImage& img) { return readBoard(img, 2) == "21"; }, "disk 1 on pole 2");
    key("1 3 2 3");
    waitFor([](const QImage& img) { return readBoard(img, 2) == "33" && bannerShown(img); },
            "solved, with the banner");
}

void EndToEndTest::refusedMoveChangesNothing()
{
    launch("mornix");
    const QRect board = boardArea;
    const QRect result(152, 80, 40, 17);
    const QImage before = shot();
    const int resultInk = countPixels(before, result, [](QRgb c) { return qGray(c) < 90; });
    QCOMPARE(resultInk, 0);
    key("2 1");
    const QImage after = waitFor(
        [&](const QImage& img) { return countPixels(img, result, [](QRgb c) { return qGray(c) < 90; }) > 0; },
        "the status line answers");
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
    launch(edition);
    click(Control::Option3);
    waitFor([](const QImage& img) { return readBoard(img, 3) == "111"; }, "3 disks");
    click(Control::Check1);
    waitFor([](const QImage& img) { return !optionsEnabled(img); }, "side controls greyed");

    const QStringList boards{"311", "321", "221", "223", "123", "133", "333"};
    for (int press = 1; press <= 7; ++press) {
        key("space");
        const QString expected = boards[press - 1];
        const QImage img = waitFor([&](const QImage& i) { return readBoard(i, 3) == expected; },
                                   qPrintable(QString("press %1 shows %2").arg(press).arg(expected)));
        QVERIFY(!optionsEnabled(img));
        QCOMPARE(bannerShown(img), press == 7);
    }
    if (edition == "mornix") {
        // The 8th press writes the last execution lines; the board waits for a 9th.
        const QImage before = shot();
        key("space");
        const QImage traced =
            waitFor([&](const QImage& i) { return i.copy(mornixList3) != before.copy(mornixList3); },
                    "the finished trace");
        QCOMPARE(readBoard(traced, 3), "333");
        QVERIFY(!optionsEnabled(traced));
    }
    key("space");
    const QImage back = waitFor([](const QImage& i) { return readBoard(i, 3) == "111" && optionsEnabled(i); },
                                "back to manual play");
    QVERIFY(!bannerShown(back));
}

// The board under each pole, where a pointer plays it.
constexpr QPoint pole1{147, 200}, pole2{400, 200}, pole3{653, 200};

void EndToEndTest::clicksAloneSolveTheBoard()
{
    launch("tarvel");
    click(Control::Option2);
    waitFor([](const QImage& img) { return readBoard(img, 2) == "11"; }, "2 disks");
    for (const auto& [from, to, board] :
         {std::tuple{pole1, pole2, "21"}, {pole1, pole3, "23"}, {pole2, pole3, "33"}}) {
        click(from);
        click(to);
        waitFor([board = QString(board)](const QImage& img) { return readBoard(img, 2) == board; },
                qPrintable(QString("clicked to %1").arg(board)));
    }
    waitFor([](const QImage& img) { return bannerShown(img); }, "solved, with the banner");
}

void EndToEndTest::clicksStepADemonstration()
{
    launch("mornix");
    click(Control::Option2);
    waitFor([](const QImage& img) { return readBoard(img, 2) == "11"; }, "2 disks");
    click(Control::Check1);
    waitFor([](const QImage& img) { return !optionsEnabled(img); }, "side controls greyed");
    const QPoint steps[] = {pole1, pole3, pole2};
    const char* const boards[] = {"21", "23", "33"};
    for (int press = 0; press < 3; ++press) {
        click(steps[press]);
        waitFor([&](const QImage& i) { return readBoard(i, 2) == boards[press]; },
                qPrintable(QString("click %1 shows %2").arg(press + 1).arg(boards[press])));
    }
    const QImage before = shot();
    click(pole2);
    waitFor([&](const QImage& i) { return i.copy(mornixList3) != before.copy(mornixList3); },
            "the finished trace");
    click(pole1);
    waitFor([](const QImage& i) { return readBoard(i, 2) == "11" && optionsEnabled(i); },
            "back to manual play");
}

// The X server repeats a key held down, as a keyboard does.
void EndToEndTest::heldSpaceMakesOneMove()
{
    launch("mornix");
    click(Control::Option3);
    waitFor([](const QImage& img) { return readBoard(img, 3) == "111"; }, "3 disks");
    click(Control::Check1);
    waitFor([](const QImage& img) { return !optionsEnabled(img); }, "side controls greyed");
    tool("xdotool", {"keydown", "space"});
    QThread::msleep(2000);
    tool("xdotool", {"keyup", "space"});
    waitFor([](const QImage& img) { return readBoard(img, 3) == "311"; }, "the first move");
    QThread::msleep(300);
    const QImage held = shot();
    QCOMPARE(readBoard(held, 3), "311");
    QVERIFY(!optionsEnabled(held));
    key("space");
    waitFor([](const QImage& img) { return readBoard(img, 3) == "321"; }, "the next press, the next move");
}

// Shrunk to a sliver, the window still keeps the whole picture: a reset then, by the
// space key on the focused 自动演示, shows when the window is large again.
void EndToEndTest::resetInATinyWindowLeavesATruePicture()
{
    launch("mornix");
    key("1 2");
    waitFor([](const QImage& img) { return readBoard(img, 4) == "2111"; }, "disk 1 on pole 2");
    tool("xdotool", {"windowsize", window_, "84", "1"});
    QElapsedTimer t;
    t.start();
    while (windowSize() != QSize(84, 1) && t.elapsed() < boundMs)
        QThread::msleep(10);
    key("space");
    tool("xdotool", {"windowsize", window_, "787", "573"});
    const QImage grown =
        waitFor([](const QImage& img) { return img.height() == 573 && !optionsEnabled(img); },
                "the demonstration started, the window large again");
    QCOMPARE(readBoard(grown, 4), "1111");
}

void EndToEndTest::diskCountButtonsResetTheBoard()
{
    launch("tarvel");
    key("1 3");
    waitFor([](const QImage& img) { return readBoard(img, 4) == "3111"; }, "a move");
    click(Control::Option5);
    waitFor([](const QImage& img) { return readBoard(img, 5) == "11111"; }, "5 disks");
    click(Control::Option2);
    waitFor([](const QImage& img) { return readBoard(img, 2) == "11"; }, "2 disks");
}

void EndToEndTest::infoToggleAppearsWhenTheWindowIsTaller()
{
    launch("tarvel");
    key("1 2");
    tool("xdotool", {"windowsize", window_, "787", "420"});
    QElapsedTimer t;
    t.start();
    while (windowSize().height() != 420 && t.elapsed() < boundMs)
        QThread::msleep(10);
    waitFor([](const QImage& img) { return img.height() == 420; }, "the taller window");
    click(Control::Check2);
    const QImage expanded =
        waitFor([](const QImage& img) { return img.height() == 573 && listShown(img, tarvelList1); },
                "the lists shown, 8600 twips tall");
    QCOMPARE(windowSize(), QSize(787, 573));
    QVERIFY(countPixels(expanded, tarvelList1, [](QRgb c) { return qGray(c) < 90; }) > 0); // the logged move
    click(Control::Check2);
    waitFor([](const QImage& img) { return img.height() == 333; }, "5000 twips tall again");
    QCOMPARE(windowSize(), QSize(787, 333));
}

void EndToEndTest::closingDuringADemonstrationEndsTheProgram()
{
    launch("mornix");
    click(Control::Check1);
    waitFor([](const QImage& img) { return !optionsEnabled(img); }, "the demonstration starts");
    key("space");
    waitFor([](const QImage& img) { return readBoard(img, 4) == "2111"; }, "the first move");

    // The close request a window manager sends.
    Display* x = XOpenDisplay(display_.toLatin1().constData());
    QVERIFY(x);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_.toULong();
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, e.xclient.window, False, NoEventMask, &e);
    XFlush(x);
    XCloseDisplay(x);

    QVERIFY2(app_->waitForFinished(boundMs), "the program ends");
    QCOMPARE(app_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(app_->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(app_->readAllStandardError()), QString());
    app_.reset();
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
        ownBuild_ = own;
        launch(edition);
        ownBuild_ = false;
        pictures[own] << boardWithoutTexts(shot(), layout_);
        key("1 3");
        pictures[own] << boardWithoutTexts(
            waitFor([](const QImage& img) { return readBoard(img, 4) == "3111"; }, "the move"), layout_);
        cleanup();
    }
    QCOMPARE(pictures[false], pictures[true]);
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
