// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ScreenFit.h"

#include "app/Edition.h"
#include "app/FormDesign.h"
#include "window/Convert.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <optional>

#ifdef Q_OS_LINUX
#include "window/XWorkArea.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#endif

QSize designOuter(const Edition& edition)
{
    return {twipsToPixels(windowWidth), twipsToPixels(edition.startHeight)};
}

double designScaleOnScreen(const Edition& edition)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    // In screen pixels, as the enlargement's fit judged it: the room it keeps beside the
    // window (a title bar, a panel) is not enlarged with the window.
    const qreal ratio = screen->devicePixelRatio();
    const QSize outer = (QSizeF(designOuter(edition)) * ratio).toSize();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
    return shrinkingScaleFactor({outer.width(), outer.height()}, {available.width(), available.height()});
}

#ifdef Q_OS_LINUX
namespace {
// The factor asked, kept across a new start for the environment of the one started.
constexpr char askedVariable[] = "TARVEL_MORNIX_SCALE_FACTOR_ASKED";

// Whether Qt will take the X display, judged as it judges: by the platform asked for,
// else by whether a Wayland session is there to take instead.
bool startsOnX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith("xcb");
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland";
}

// The program's own file, for a new start under its own name: /proc/self/exe would name
// the process "exe".
QByteArray ownPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0 || n == sizeof path - 1)
        return QByteArrayLiteral("/proc/self/exe");
    const QByteArray own(path, n);
    return own.endsWith(" (deleted)") ? QByteArrayLiteral("/proc/self/exe") : own;
}
} // namespace
#endif

ScaleAsked fitScaleFactorBeforeStart(const Edition& edition)
{
    QByteArray asked = qgetenv("QT_SCALE_FACTOR");
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet(askedVariable)) { // a new start's; empty where none was asked
        asked = qgetenv(askedVariable);
        qunsetenv(askedVariable);
        return {asked, true, {}};
    }
    bool given = false;
    const double factor = asked.toDouble(&given);
    if (!given || factor <= 1)
        return {asked, false, {}};
    // A start that may start again keeps what it was given for the new start.
    ScaleAsked result{asked, false, openDescriptors()};
    if (!startsOnX11())
        return result;
    if (const std::optional<QSize> area = xWorkArea()) {
        const double fits = fittingScaleFactor(factor, designOuter(edition), *area);
        if (fits < factor)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(fits, 'f', 2));
    }
    return result;
#else
    (void)edition;
    return {asked, false, {}};
#endif
}

#ifdef Q_OS_LINUX
std::vector<int> openDescriptors()
{
    std::vector<int> open;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return open;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && fd > 2 && fd != dirfd(folder))
            open.push_back(static_cast<int>(fd));
    }
    closedir(folder);
    return open;
}

void closeOwnDescriptorsOnExec(const std::vector<int>& inherited)
{
    for (const int fd : openDescriptors()) {
        if (std::find(inherited.cbegin(), inherited.cend(), fd) != inherited.cend())
            continue;
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}
#endif

void fitScaleFactorToScreen(char* const arguments[], const Edition& edition, const ScaleAsked& asked)
{
    bool given = false;
    const double taken = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (asked.factor.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", asked.factor);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (asked.restarted || !given || taken <= 1 || !screen)
        return;
    // The area in pixels at 1 ×: Qt's are already enlarged by the factor taken (a desktop's
    // own scale enlarges both sides alike).
    const QSize available = (QSizeF(screen->availableGeometry().size()) * taken).toSize();
    const double factor = fittingScaleFactor(taken, designOuter(edition), available);
    if (factor >= taken)
        return;
#ifdef Q_OS_LINUX
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 2));
    qputenv(askedVariable, asked.factor);
    std::fflush(nullptr);
    closeOwnDescriptorsOnExec(asked.inherited);
    execv(ownPath().constData(), arguments);
    // Not started again: on at the factor taken, as the environment asked it.
    if (asked.factor.isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", asked.factor);
    qunsetenv(askedVariable);
#else
    (void)arguments;
#endif
}
