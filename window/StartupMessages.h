// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// What Qt says while the application is made, held back until it is known whether a
// display was reached. Where none was, Qt ends the process through a fatal message:
// that becomes one plain line on stderr and status 1, which names a missing platform
// plugin as such, with the Debian package that supplies it. Otherwise what was held is
// said, less the platform plugin's own words on how it found its display.
class StartupMessages {
public:
    StartupMessages();
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    // Once the application is made: Qt's own handling again, and what was held said.
    void release();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    [[noreturn]] void fail() const;

    // Qt's message handler is a plain function: it finds the messages being held here.
    // Qt may log from any of its threads, also while release() puts its handler back: the
    // lock keeps the holder and what it holds whole until then.
    static inline std::mutex lock_;
    static inline StartupMessages* active_ = nullptr;
    static inline QtMessageHandler restored_ = nullptr; // what the last release() put back
    QtMessageHandler previous_ = nullptr;
    QStringList held_;
    QString missingPlugin_; // the first platform plugin that Qt looked for and did not find
};
