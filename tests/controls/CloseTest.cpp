// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTest>

// Closing the window ends the real program at once, also from deep inside a
// demonstration's wait for the space key.
class CloseTest : public QObject {
    Q_OBJECT

private slots:
    void closingEndsTheProcessAtEveryWait_data();
    void closingEndsTheProcessAtEveryWait();
};

void CloseTest::closingEndsTheProcessAtEveryWait_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("moves");
    QTest::newRow("idle") << "tarvel" << -1 << 0;
    QTest::newRow("Tarvel starting wait") << "tarvel" << 0 << 0;
    for (int press = 1; press <= 3; ++press) {
        QTest::addRow("Tarvel move %d", press) << "tarvel" << press << press;
        QTest::addRow("Mornix move %d", press) << "mornix" << press << press;
    }
    QTest::newRow("Mornix starting wait") << "mornix" << 0 << 0;
    QTest::newRow("Mornix closing wait") << "mornix" << 4 << 3;
}

void CloseTest::closingEndsTheProcessAtEveryWait()
{
    QFETCH(QString, edition);
    QFETCH(int, presses);
    QFETCH(int, moves);
    QProcess child;
    child.start(QStringLiteral(CLOSE_CHILD), {edition, QString::number(presses)});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Windows' C library ends a line with "\r\n".
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).remove('\r'),
             QString("closing after %1 moves\n").arg(moves));
    QCOMPARE(QString::fromUtf8(child.readAllStandardError()), QString());
}

QTEST_GUILESS_MAIN(CloseTest)
#include "CloseTest.moc"
