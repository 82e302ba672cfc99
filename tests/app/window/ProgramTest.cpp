// The real programs where the machine lets them down: no display, no Chinese font.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString programPath(const QString& name)
{
    // Any name but "tarvel" gives the Mornix program, so a misspelt name would silently run that
    // one.
    return name == "tarvel" ? QStringLiteral(TARVEL_PATH) : QStringLiteral(MORNIX_PATH);
}

// Starts from the full system environment so that the child keeps its other settings, and takes
// out just the variables that would lead it to a display or force a Qt platform on it.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    return env;
}
} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplaySaysSoInOneLine_data();
    void withoutADisplaySaysSoInOneLine();
    void withoutChineseFontsNamesThePackagesOnce();
};

void ProgramTest::withoutADisplaySaysSoInOneLine_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("display"); // empty: none set
    QTest::addColumn<QString>("says");
    // Two programs by two cases make four rows, such as "tarvel, none there".
    for (const char* program : {"tarvel", "mornix"}) {
        QTest::addRow("%s, none set", program) << program << ""
                                               << "no display";
        QTest::addRow("%s, none there", program) << program << ":9999"
                                                 << "cannot open the display :9999";
    }
}

void ProgramTest::withoutADisplaySaysSoInOneLine()
{
    QFETCH(QString, program);
    QFETCH(QString, display);
    QFETCH(QString, says);
    QProcessEnvironment env = withoutDisplay();
    // With an empty display the variable stays unset, which is a different case from one set to an
    // empty string.
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programPath(program), {});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit); // no abort, no core
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // One newline means one complete line, for instance one that starts "mornix: cannot open the
    // display :9999".
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith(program + ": " + says), qPrintable(err));
    QVERIFY(p.readAllStandardOutput().isEmpty());
}

void ProgramTest::withoutChineseFontsNamesThePackagesOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile config(dir.filePath("fonts.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // A machine with a Latin face only, where it has one.
    const QString latin = "/usr/share/fonts/truetype/dejavu";
    // Fontconfig reads this file in place of the system's, so the child sees fonts only from the
    // folder named here. Without the Latin folder that is the temporary one, which holds no fonts.
    // The cache goes there too and leaves with it.
    config.write(QString("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>%1</dir>\n<cachedir>%2</cachedir>\n"
                         "</fontconfig>\n")
                     .arg(QDir(latin).exists() ? latin : dir.path(), dir.filePath("cache"))
                     .toUtf8());
    config.close();
    QDir(dir.path()).mkdir("runtime");
    // Qt warns on stderr about a runtime directory that others can enter, and that would add to
    // the single line expected below.
    QFile::setPermissions(dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment env = withoutDisplay();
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
    // Each turn waits 100 ms at most and then drains stderr, so the loop ends soon after the first
    // full line, or after ten seconds without one.
    while (!err.contains('\n') && t.elapsed() < 10000) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    QTest::qWait(500); // the program runs on, and says nothing more
    QCOMPARE(p.state(), QProcess::Running);
    // The program does not end by itself here. What it wrote up to the kill is added before
    // counting, so a second line at any point of the run fails the test.
    p.kill();
    p.waitForFinished();
    err += p.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.contains("fonts-arphic-uming") && err.contains("fonts-wqy-zenhei"), err.constData());
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "ProgramTest.moc"
