// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real programs where the machine lets them down: no display, no platform plugin for
// it, no Chinese font, no UTF-8 locale.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString programPath(const QString& name)
{
    return name == "tarvel" ? QStringLiteral(TARVEL_PATH) : QStringLiteral(MORNIX_PATH);
}

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"})
        env.remove(name);
    return env;
}

// A copy of the program beside a qt.conf that points Qt at a plugin folder holding all
// of this machine's plugins but the Wayland platform ones: a machine without
// qt6-wayland.
QString withoutWaylandPlugin(const QString& program, const QTemporaryDir& dir)
{
    const QDir installed(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    QDir plugins(dir.filePath("plugins"));
    plugins.mkpath("platforms");
    for (const QString& kind : installed.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (kind != "platforms")
            QFile::link(installed.filePath(kind), plugins.filePath(kind));
    const QDir platforms(installed.filePath("platforms"));
    for (const QString& plugin : platforms.entryList(QDir::Files))
        if (!plugin.contains("wayland"))
            QFile::link(platforms.filePath(plugin), plugins.filePath("platforms/" + plugin));
    QFile conf(dir.filePath("qt.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return {};
    conf.write("[Paths]\nPlugins=" + plugins.path().toUtf8() + "\n");
    const QString copy = dir.filePath(QFileInfo(program).fileName());
    return QFile::copy(program, copy) ? copy : QString();
}
} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplaySaysSoInOneLine_data();
    void withoutADisplaySaysSoInOneLine();
    void withoutChineseFontsSaysThatAloneInAnyLocale_data();
    void withoutChineseFontsSaysThatAloneInAnyLocale();
};

void ProgramTest::withoutADisplaySaysSoInOneLine_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<bool>("waylandPlugin");
    QTest::addColumn<QString>("says"); // the whole line after the program's name
    const QString none =
        "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it in a desktop session";
    for (const char* program : {"tarvel", "mornix"}) {
        QTest::addRow("%s, none set", program) << program << QStringList{} << true << none;
        QTest::addRow("%s, no X display there", program)
            << program << QStringList{"DISPLAY=:9999"} << true << "cannot open the display :9999";
        // Qt's Wayland plugin says "Failed to create wl_display" besides.
        QTest::addRow("%s, no Wayland display there", program)
            << program << QStringList{"WAYLAND_DISPLAY=no-such-display"} << true
            << "cannot open the display no-such-display";
        QTest::addRow("%s, neither there", program)
            << program << QStringList{"WAYLAND_DISPLAY=no-such-display", "DISPLAY=:9999"} << true
            << "cannot open the display no-such-display or :9999";
        QTest::addRow("%s, Wayland asked for, none set", program)
            << program << QStringList{"QT_QPA_PLATFORM=wayland"} << true << none;
        // Qt falls back to X, which is not there either.
        QTest::addRow("%s, Wayland display, no plugin for it", program)
            << program << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false
            << "Qt's platform plugin \"wayland\" is not installed; Debian's qt6-wayland supplies it";
        QTest::addRow("%s, Wayland asked for, no plugin for it", program)
            << program << QStringList{"QT_QPA_PLATFORM=wayland"} << false
            << "Qt's platform plugin \"wayland\" is not installed; Debian's qt6-wayland supplies it";
        QTest::addRow("%s, a platform Qt does not have", program)
            << program << QStringList{"QT_QPA_PLATFORM=no-such-platform"} << true
            << "Qt has no platform plugin \"no-such-platform\"";
    }
}

void ProgramTest::withoutADisplaySaysSoInOneLine()
{
    QFETCH(QString, program);
    QFETCH(QStringList, environment);
    QFETCH(bool, waylandPlugin);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkdir("runtime");
    QFile::setPermissions(dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = withoutDisplay();
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    const QString path =
        waylandPlugin ? programPath(program) : withoutWaylandPlugin(programPath(program), dir);
    QVERIFY(!path.isEmpty());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(path, {});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit); // no abort, no core
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), program + ": " + says + "\n");
    QVERIFY(p.readAllStandardOutput().isEmpty());
}

void ProgramTest::withoutChineseFontsSaysThatAloneInAnyLocale_data()
{
    QTest::addColumn<QStringList>("locale"); // NAME=value; every other locale variable unset
    QTest::newRow("UTF-8") << QStringList{"LANG=C.UTF-8"};
    // As on a minimal system, in a chroot or in CI, where Qt 6.8 would print a notice.
    QTest::newRow("none set") << QStringList{};
    QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C", "LANG=C.UTF-8"};
    QTest::newRow("LC_CTYPE=C") << QStringList{"LC_CTYPE=C", "LANG=C.UTF-8"};
    QTest::newRow("not installed") << QStringList{"LANG=xx_XX.UTF-8"};
    QTest::newRow("the classrooms' zh_CN.UTF-8") << QStringList{"LANG=zh_CN.UTF-8"};
}

// The one line is said once the window is being made, after all that Qt says while the
// application is made: so when it has come, anything else would have come too.
void ProgramTest::withoutChineseFontsSaysThatAloneInAnyLocale()
{
    QFETCH(QStringList, locale);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile config(dir.filePath("fonts.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // A machine with a Latin face only, where it has one.
    const QString latin = "/usr/share/fonts/truetype/dejavu";
    config.write(QString("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%1</dir>\n<cachedir>%2</cachedir>\n"
                         "</fontconfig>\n")
                     .arg(QDir(latin).exists() ? latin : dir.path(), dir.filePath("cache"))
                     .toUtf8());
    config.close();
    QDir(dir.path()).mkdir("runtime");
    QFile::setPermissions(dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment env = withoutDisplay();
    for (const QString& name : env.keys())
        if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
            env.remove(name);
    for (const QString& setting : locale)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("FONTCONFIG_FILE", config.fileName());
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programPath("mornix"), {});
    QVERIFY(p.waitForStarted());
    QByteArray err;
    QElapsedTimer t;
    t.start();
    while (!err.contains("fonts-") && t.elapsed() < 10000) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    QTest::qWait(500); // the program runs on, and says nothing more
    QCOMPARE(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished();
    err += p.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("mornix: ") && err.contains("fonts-arphic-uming") &&
                 err.contains("fonts-wqy-zenhei"),
             err.constData());
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "ProgramTest.moc"
