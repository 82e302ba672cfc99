// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/LostDisplay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpression>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#endif
#include <cstdio>
#include <cstdlib>

namespace {
#if QT_CONFIG(xcb)
// The code of the connection's error, or 0 while it holds.
int errorOf(xcb_connection_t* connection)
{
    return connection ? xcb_connection_has_error(connection) : 0;
}

// The X server's process, from the connection's own socket: none where the display is
// reached another way (over a network) or the server is not seen from here.
pid_t serverOf(xcb_connection_t* connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    const int socket = connection ? xcb_get_file_descriptor(connection) : -1;
    if (socket < 0 || getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return 0;
    return peer.pid;
}

// Whether the process runs: one that has ended but is not yet reaped does not.
bool runsNow(pid_t process)
{
    if (process <= 0 || (kill(process, 0) != 0 && errno != EPERM))
        return false;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(process));
    std::FILE* stat = std::fopen(path, "r");
    if (!stat)
        return true; // it exists; how it is, this cannot see
    char state = 0;
    const bool read = std::fscanf(stat, "%*d (%*[^)]) %c", &state) == 1;
    std::fclose(stat);
    return !read || state != 'Z';
}

// Whether it runs on: a server that is ending has closed its connections before it has
// ended, so the program may notice first; a moment later it has.
bool runsOn(pid_t process)
{
    for (int look = 0; look < 10; ++look) {
        if (!runsNow(process))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
#endif
} // namespace

LostDisplay::LostDisplay()
{
#if QT_CONFIG(xcb)
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        connection_ = x11->connection();
    server_ = serverOf(connection_);
#endif
    previous_ = qInstallMessageHandler(handle);
    QCoreApplication::instance()->installEventFilter(this);
}

LostDisplay::~LostDisplay()
{
    qInstallMessageHandler(previous_);
    connection_ = nullptr;
}

// Qt's word when its own reading finds the display gone, "The X11 connection broke
// (error 1). Did the X11 server die?", and when the X library's does, "The X11
// connection broke: I/O error (code 1)".
int LostDisplay::brokenWith(const QString& message)
{
    static const QRegularExpression broke(
        QStringLiteral("^The X11 connection broke(?: \\(error (\\d+)\\)|: .* \\(code (\\d+)\\))"));
    const QRegularExpressionMatch m = broke.match(message);
    if (!m.hasMatch())
        return 0;
    return (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
}

// Qt's own line for the server's end, with the code of either; the error that a closed
// socket gives (1) tells the truth where the server runs on.
QString LostDisplay::lineFor(int code, bool serverRunsOn)
{
    if (code == 1 && serverRunsOn)
        return QStringLiteral(
            "The X11 connection broke (error 1). Another program closed it; the X11 server runs on.");
    return QStringLiteral("The X11 connection broke (error %1). Did the X11 server die?").arg(code);
}

void LostDisplay::end(int code)
{
    bool runsOn = false;
#if QT_CONFIG(xcb)
    runsOn = ::runsOn(static_cast<pid_t>(server_));
#endif
    std::fprintf(stderr, "%s\n", qPrintable(lineFor(code, runsOn)));
    std::fflush(nullptr);
    std::_Exit(1);
}

void LostDisplay::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (const int code = brokenWith(message))
        end(code);
#if QT_CONFIG(xcb)
    if (const int code = errorOf(connection_))
        end(code); // whatever failed for it, the connection's end is the word
#endif
    if (previous_)
        previous_(type, context, message);
}

// A look at a flag of the connection's, not a read from it: the reading stays Qt's, in
// its event loop, which this leaves to it.
bool LostDisplay::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
#if QT_CONFIG(xcb)
    if (event->isInputEvent())
        if (const int code = errorOf(connection_))
            end(code);
#else
    Q_UNUSED(event);
#endif
    return false;
}
