// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The two real programs on Wayland, in a headless weston of their own: the window names
// its menu entry, and the drawing area under Qt's own title bar holds the design whole,
// as the same program draws it in an X server without a frame.
#include "app/Edition.h"
#include "app/FormDesign.h"
#include "tests/e2e/ScreenPlaces.h"
#include "tests/e2e/XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {
constexpr int boundMs = 10000; // the most any wait may take before the test fails

QRect placeOf(Control c, const Edition& e)
{
    const PixelRect r = pixelPlace(c, e.layout);
    return {r.left, r.top, r.width, r.height};
}

// How far down the design goes: to the lists' bottom border where they are shown at
// start, else to the pole numbers.
int designBottom(const Edition& e)
{
    int bottom = 0;
    for (const Control c :
         e.logsShownAtStart ? logLists : std::array{Control::Label2, Control::Label3, Control::Label4})
        bottom = std::max(bottom, placeOf(c, e).bottom() + 1);
    return bottom;
}

// Where the design shows text: each control with a caption, as wide as start-up makes
// it. The platforms may smooth text differently.
QList<QRect> textAreas(const Edition& e)
{
    QList<QRect> areas;
    for (const ControlDesign& d : controlTable) {
        if (d.kind == ControlKind::List)
            continue;
        QRect r = placeOf(d.id, e);
        if (d.id == Control::Label5)
            r.setWidth(pointsToPixels(e.hintLine2Width));
        areas << r;
    }
    return areas;
}

int ink(const QImage& image, const QRect& area)
{
    int sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    return sum;
}

// Empty where `shown` holds the design of `expected` down to `bottom`: every pixel the
// same outside the text, and as much ink as in each text area, give or take a fifth.
QString compareDesign(const QImage& expected, const QImage& shown, int bottom, const QList<QRect>& text)
{
    if (shown.height() < bottom)
        return QString("the picture is %1 pixels tall, the design %2").arg(shown.height()).arg(bottom);
    const int width = std::min(expected.width(), shown.width());
    const QRect design(0, 0, width, bottom);
    int differing = 0;
    QPoint first;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < width; ++x) {
            const QPoint p(x, y);
            if (expected.pixel(p) == shown.pixel(p) ||
                std::any_of(text.cbegin(), text.cend(), [&p](const QRect& r) { return r.contains(p); }))
                continue;
            if (differing++ == 0)
                first = p;
        }
    if (differing > 0)
        return QString("%1 pixels outside the text differ, the first at (%2, %3)")
            .arg(differing)
            .arg(first.x())
            .arg(first.y());
    for (const QRect& r : text) {
        const QRect area = r & design;
        if (area.isEmpty())
            continue;
        const int want = ink(expected, area), got = ink(shown, area);
        if (std::abs(want - got) > want / 5)
            return QString("the text at (%1, %2) has ink %3, not about %4")
                .arg(area.x())
                .arg(area.y())
                .arg(got)
                .arg(want);
    }
    return {};
}

// A scene-graph view of weston's: the window's outer and opaque (client) rectangles.
struct View {
    QString title;
    QString appId;
    QRect outer;
    QRect client;
};

QRect rectFrom(const QRegularExpressionMatch& m, int first)
{
    return QRect(QPoint(m.captured(first).toInt(), m.captured(first + 1).toInt()),
                 QPoint(m.captured(first + 2).toInt() - 1, m.captured(first + 3).toInt() - 1));
}

QList<View> parseSceneGraph(const QString& text)
{
    static const QRegularExpression view(
        R"(role xdg_toplevel[^\n]*top-level window '([^']*)' of ([^,\s]+),[^\n]*\n)"
        R"(\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n)"
        R"(\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\])");
    QList<View> views;
    for (auto it = view.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        views.push_back({m.captured(1), m.captured(2), rectFrom(m, 3), rectFrom(m, 7)});
    }
    return views;
}
} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowNamesItsEntryAndHoldsTheDesign_data();
    void windowNamesItsEntryAndHoldsTheDesign();
    void newStartForTheScreenInheritsNothing();

private:
    // Runs a tool to its end, within the bound, and gives what it printed.
    QString tool(const QProcessEnvironment& env, const QString& program, const QStringList& args,
                 const QString& folder = {});
    std::unique_ptr<QProcess> start(const QString& program, const QProcessEnvironment& env);
    // Polls `probe` until it answers true; fails after the bound.
    bool waitUntil(const std::function<bool()>& probe);
    QImage xPicture(const QString& edition, const QString& caption);
    // What the program has open once its window is mapped under weston, the number of
    // each kind of descriptor (a pipe, an event counter, a file by its name).
    QMap<QString, int> descriptorsOnceMapped(const QString& scaleFactor);
    QImage westonShot();

    QTemporaryDir dir_;
    QProcessEnvironment x_;
    QProcessEnvironment wayland_;
    std::unique_ptr<XServer> xserver_;
    std::unique_ptr<QProcess> weston_;
    std::unique_ptr<QProcess> app_;
};

void WaylandTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir(dir_.path()).mkpath("runtime");
    QDir(dir_.path()).mkpath("shots");
    QFile::setPermissions(dir_.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_SCALE_FACTOR",
          "QT_WAYLAND_DECORATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION"})
        base.remove(name);
    base.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));

    // Without a panel, which could cover the window.
    QFile config(dir_.filePath("weston.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[core]\nshell=desktop-shell.so\n[shell]\npanel-position=none\n");
    config.close();
    const QString socket = QString("tower-test-%1").arg(QCoreApplication::applicationPid());
    weston_ = std::make_unique<QProcess>();
    weston_->setProcessEnvironment(base);
    weston_->setStandardOutputFile(dir_.filePath("weston.out"));
    weston_->setStandardErrorFile(dir_.filePath("weston.out"));
    // --debug lets the screenshooter and the scene-graph reader in.
    weston_->start("weston", {"--backend=headless-backend.so", "--use-pixman", "--width=1280",
                              "--height=1024", "--socket=" + socket, "--config=" + config.fileName(),
                              "--debug", "--log=" + dir_.filePath("weston.log")});
    QVERIFY2(weston_->waitForStarted(boundMs), "weston starts");
    wayland_ = base;
    wayland_.insert("WAYLAND_DISPLAY", socket);

    xserver_ = std::make_unique<XServer>(base, boundMs);
    QVERIFY2(!xserver_->display().isEmpty(), qPrintable(xserver_->error()));
    x_ = xserver_->environment(base);

    const QString socketFile = dir_.filePath("runtime/" + socket);
    QVERIFY2(waitUntil([&] { return QFile::exists(socketFile) || weston_->state() != QProcess::Running; }) &&
                 weston_->state() == QProcess::Running,
             qPrintable("weston listens; it said: " + QString::fromUtf8([this] {
                            QFile f(dir_.filePath("weston.out"));
                            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                        }())));
}

void WaylandTest::cleanup()
{
    if (app_) {
        app_->kill();
        app_->waitForFinished(boundMs);
        app_.reset();
    }
}

void WaylandTest::cleanupTestCase()
{
    cleanup();
    xserver_.reset();
    if (weston_) {
        weston_->terminate();
        if (!weston_->waitForFinished(boundMs))
            weston_->kill();
        weston_->waitForFinished(boundMs);
    }
}

QString WaylandTest::tool(const QProcessEnvironment& env, const QString& program, const QStringList& args,
                          const QString& folder)
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(boundMs)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

std::unique_ptr<QProcess> WaylandTest::start(const QString& program, const QProcessEnvironment& env)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->start(program == "tarvel" ? QStringLiteral(TARVEL_PATH) : QStringLiteral(MORNIX_PATH), {});
    return p;
}

bool WaylandTest::waitUntil(const std::function<bool()>& probe)
{
    QElapsedTimer t;
    t.start();
    while (!probe()) {
        if (t.elapsed() > boundMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The client area as the program draws it in X without a frame: once two shots in a
// row are the same and show the disks.
QImage WaylandTest::xPicture(const QString& edition, const QString& caption)
{
    QProcessEnvironment env = x_;
    env.insert("QT_QPA_PLATFORM", "xcb");
    app_ = start(edition, env);
    QString window;
    QImage last, picture;
    const bool drawn = waitUntil([&] {
        if (window.isEmpty())
            window = tool(x_, "xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"});
        if (window.isEmpty())
            return false;
        QProcess p;
        p.setProcessEnvironment(x_);
        p.start("import", {"-window", window, "png:-"});
        p.waitForFinished(boundMs);
        const QImage shot =
            QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
        const QPoint largest(diskProbe(1, 1).x, diskProbe(1, 1).y);
        const bool disks =
            !shot.isNull() && qBlue(shot.pixel(largest)) > 200 && qRed(shot.pixel(largest)) < 60;
        if (disks && shot == last)
            picture = shot;
        last = shot;
        return !picture.isNull();
    });
    cleanup();
    if (!drawn)
        qWarning("no settled picture of %s in X", qPrintable(caption));
    return picture;
}

QImage WaylandTest::westonShot()
{
    const QDir shots(dir_.filePath("shots"));
    tool(wayland_, "weston-screenshooter", {}, shots.path());
    QImage shot;
    for (const QString& name : shots.entryList({"*.png"}, QDir::Files)) {
        shot = QImage(shots.filePath(name)).convertToFormat(QImage::Format_RGB32);
        QFile::remove(shots.filePath(name));
    }
    return shot;
}

void WaylandTest::windowNamesItsEntryAndHoldsTheDesign_data()
{
    QTest::addColumn<QString>("edition");
    QTest::newRow("Tarvel") << "tarvel";
    QTest::newRow("Mornix") << "mornix";
}

void WaylandTest::windowNamesItsEntryAndHoldsTheDesign()
{
    QFETCH(QString, edition);
    const Edition& e = edition == "tarvel" ? tarvelEdition : mornixEdition;
    const QString caption =
        QString::fromUtf8(e.windowCaption.data(), static_cast<qsizetype>(e.windowCaption.size()));
    const int bottom = designBottom(e);
    const QImage expected = xPicture(edition, caption);
    QVERIFY(!expected.isNull());
    QCOMPARE(expected.height(), startHeightPixels(e)); // the outer size, with no frame

    QProcessEnvironment env = wayland_;
    env.insert("QT_QPA_PLATFORM", "wayland"); // no quiet fallback to X
    app_ = start(edition, env);
    View window;
    QVERIFY2(waitUntil([&] {
                 const QList<View> views = parseSceneGraph(tool(wayland_, "weston-debug", {"scene-graph"}));
                 const auto it = std::find_if(views.cbegin(), views.cend(),
                                              [&caption](const View& v) { return v.title == caption; });
                 if (it != views.cend())
                     window = *it;
                 return it != views.cend();
             }),
             "the window is mapped");
    QCOMPARE(window.appId, QString(APP_ID_PREFIX ".") + edition);
    // Qt's own title bar and border are there, above and around the drawing area.
    QVERIFY2(window.outer.contains(window.client) && window.client.top() - window.outer.top() > 20,
             qPrintable(QString("outer %1,%2 %3x%4, client %5,%6 %7x%8")
                            .arg(window.outer.x())
                            .arg(window.outer.y())
                            .arg(window.outer.width())
                            .arg(window.outer.height())
                            .arg(window.client.x())
                            .arg(window.client.y())
                            .arg(window.client.width())
                            .arg(window.client.height())));

    // The screen below the drawing area's top-left, as far as the design goes: a cut
    // design would show the frame's bottom border or the desktop there.
    const QList<QRect> text = textAreas(e);
    QString difference = "no screenshot";
    QImage shown;
    const bool same = waitUntil([&] {
        const QImage shot = westonShot();
        if (shot.isNull())
            return false;
        shown = shot.copy(QRect(window.client.topLeft(), QSize(window.client.width(), bottom)));
        difference = compareDesign(expected, shown, bottom, text);
        return difference.isEmpty();
    });
    if (!same) {
        expected.save(QDir::temp().filePath("wayland-expected-" + edition + ".png"));
        shown.save(QDir::temp().filePath("wayland-shown-" + edition + ".png"));
    }
    QVERIFY2(same, qPrintable(difference));
    QVERIFY2(window.client.height() >= bottom, "the drawing area reaches the design's bottom");
    QCOMPARE(QString::fromUtf8(app_->readAllStandardError()), QString());
}

QMap<QString, int> WaylandTest::descriptorsOnceMapped(const QString& scaleFactor)
{
    const QString caption = QString::fromUtf8(mornixEdition.windowCaption.data(),
                                              static_cast<qsizetype>(mornixEdition.windowCaption.size()));
    QProcessEnvironment env = wayland_;
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.insert("QT_SCALE_FACTOR", scaleFactor);
    app_ = start("mornix", env);
    const bool mapped = waitUntil([&] {
        const QList<View> views = parseSceneGraph(tool(wayland_, "weston-debug", {"scene-graph"}));
        return std::any_of(views.cbegin(), views.cend(),
                           [&caption](const View& v) { return v.title == caption; });
    });
    QMap<QString, int> kinds;
    if (!mapped)
        return kinds;
    QThread::msleep(500); // what the libraries open once the window is up
    const QDir fds(QString("/proc/%1/fd").arg(app_->processId()));
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = readlink(qPrintable(fds.filePath(fd)), target, sizeof target);
        if (n > 0)
            ++kinds[QString::fromLocal8Bit(target, n).replace(number, QStringLiteral("N"))];
    }
    cleanup();
    return kinds;
}

// 2 × is more than 1280 x 1024 holds for Mornix: Qt on Wayland knows the screen only once
// the application is made, so the program starts itself again at the factor that fits. That
// start has open just what a start at that factor asked has, none of what the first opened.
void WaylandTest::newStartForTheScreenInheritsNothing()
{
    const QMap<QString, int> asked = descriptorsOnceMapped("1.45");
    const QMap<QString, int> lowered = descriptorsOnceMapped("2");
    QVERIFY(!asked.isEmpty());
    QCOMPARE(lowered, asked);
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "WaylandTest.moc"
