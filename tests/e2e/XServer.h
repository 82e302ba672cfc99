// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

// An X server of a test's own, as tests/e2e/x-server.sh starts one for the scripts: Xvfb
// on a display it picks itself, so that servers started side by side never take the
// same one, and without the reset after its last client, which would turn the next
// program away while it resets. Ended with the object.
class XServer {
public:
    // Starts it in `env`, with a screen of the size given ("1280x1024"), and waits, at
    // most boundMs, until it answers.
    XServer(const QProcessEnvironment& env, int boundMs, const QString& screen = QStringLiteral("1280x1024"));
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty if it did not start; then error() says why.
    QString display() const { return display_; }
    QString error() const { return error_; }
    // `env` with DISPLAY set to it, and no other platform, scale or accessibility setting
    // of the caller's, as the scripts' helper gives the programs.
    QProcessEnvironment environment(QProcessEnvironment env) const;

private:
    std::unique_ptr<QProcess> xvfb_;
    QString display_;
    QString error_;
    int boundMs_;
};
