// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "XServer.h"

#include <QElapsedTimer>
#include <QThread>

// Starts a private Xvfb and returns once a client gets an answer from it, or else with the reason
// in error_ and display_ empty. The server then runs until the destructor stops it.
XServer::XServer(const QProcessEnvironment& env, int boundMs, const QString& screen)
    : xvfb_(std::make_unique<QProcess>()), boundMs_(boundMs)
{
    xvfb_->setProcessEnvironment(env);
    // The server writes its display's number to the descriptor named.
    xvfb_->start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", screen + "x24", "-nolisten", "tcp"});
    if (!xvfb_->waitForStarted(boundMs)) {
        error_ = "Xvfb does not start: " + xvfb_->errorString();
        return;
    }
    QElapsedTimer t;
    t.start();
    QByteArray number;
    // The number may arrive in pieces, so only the newline ends it: "1" could be the start of
    // "12".
    while (!number.contains('\n') && xvfb_->state() == QProcess::Running && t.elapsed() < boundMs) {
        xvfb_->waitForReadyRead(100);
        number += xvfb_->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error_ = "Xvfb names no display: " + QString::fromLocal8Bit(xvfb_->readAllStandardError());
        return;
    }
    // Set before the probing, since environment() reads it; a failed probe clears it again.
    display_ = ":" + QString::fromLatin1(number.trimmed());
    for (;;) {
        QProcess probe;
        probe.setProcessEnvironment(environment(env));
        probe.start("xdotool", {"getdisplaygeometry"});
        probe.waitForFinished(boundMs);
        if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            break;
        // The clock has run since the server started, so both waits share one bound.
        if (t.elapsed() > boundMs || xvfb_->state() != QProcess::Running) {
            error_ = "the X server on " + display_ + " does not answer";
            display_.clear();
            return;
        }
        QThread::msleep(20);
    }
}

XServer::~XServer()
{
    // Asked first, the server can remove its lock and socket; kill is for one that outlasts the
    // bound.
    xvfb_->terminate();
    if (!xvfb_->waitForFinished(boundMs_))
        xvfb_->kill();
    xvfb_->waitForFinished(boundMs_);
}

QProcessEnvironment XServer::environment(QProcessEnvironment env) const
{
    env.insert("DISPLAY", display_);
    // Inherited, these could send a Qt program to another platform or scale its window.
    for (const char* name :
         {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"})
        env.remove(name);
    return env;
}
