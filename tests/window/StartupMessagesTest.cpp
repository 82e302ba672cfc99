// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/StartupMessages.h"

#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Qt logs from threads of its own while the application is made: every message logged
// while the start-up's words are held, while they are let go or after, is said once,
// by the holder or by the handling it put back, and none is lost or breaks the holder.
class StartupMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void logFromAnotherThreadDuringRelease();
};

namespace {
std::atomic<int> handledAfter{0};
void countAfter(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++handledAfter;
}
} // namespace

void StartupMessagesTest::logFromAnotherThreadDuringRelease()
{
    // What the holders let go goes to stderr: into a file here, to be counted.
    QTemporaryFile said;
    QVERIFY(said.open());
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    QVERIFY(dup2(said.handle(), STDERR_FILENO) >= 0);

    const QtMessageHandler before = qInstallMessageHandler(countAfter);
    std::atomic<bool> stop{false};
    std::atomic<int> logged{0};
    // A bounded number of messages, so that a machine with one free core, where each
    // release has many to write, still ends soon.
    constexpr int messages = 20000;
    std::thread logger([&] {
        for (int i = 0; i < messages && !stop; ++i) {
            qInfo("startup message");
            ++logged;
        }
    });
    // On a busy machine the logger may start late: the rounds wait for its first message
    // and go on while it logs, for 10 s at most.
    while (logged == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int round = 0; round < 3000 || (logged < messages && std::chrono::steady_clock::now() < until);
         ++round) {
        StartupMessages startup;
        std::this_thread::yield();
        startup.release();
    }
    stop = true;
    logger.join();
    qInstallMessageHandler(before);

    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    QFile read(said.fileName());
    QVERIFY(read.open(QIODevice::ReadOnly));
    const int heldAndSaid = int(read.readAll().count("startup message\n"));
    QVERIFY(logged > 0);
    QCOMPARE(heldAndSaid + handledAfter, logged.load());
}

QTEST_GUILESS_MAIN(StartupMessagesTest)
#include "StartupMessagesTest.moc"
