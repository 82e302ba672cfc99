// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ScreenFit.h"

#include "app/ControlTable.h"
#include "app/Edition.h"
#include "app/window/Convert.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <optional>

#ifdef Q_OS_LINUX
#include "app/window/XWorkArea.h"

#include <unistd.h>
#endif

QSize designOuter(const Edition& edition)
{
    return {twipsToPixels(windowWidth), twipsToPixels(edition.startHeight)};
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

QByteArray fitScaleFactorBeforeStart(const Edition& edition)
{
    QByteArray asked = qgetenv("QT_SCALE_FACTOR");
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet(askedVariable)) { // a new start's
        asked = qgetenv(askedVariable);
        qunsetenv(askedVariable);
        return asked;
    }
    bool given = false;
    const double factor = asked.toDouble(&given);
    if (!given || factor <= 1 || !startsOnX11())
        return asked;
    if (const std::optional<QSize> area = xWorkArea()) {
        const double fits = fittingScaleFactor(factor, designOuter(edition), *area);
        if (fits < factor)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(fits, 'f', 2));
    }
#else
    (void)edition;
#endif
    return asked;
}

void fitScaleFactorToScreen(char* const arguments[], const Edition& edition, const QByteArray& asked)
{
    bool given = false;
    const double taken = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (asked.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", asked);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!given || taken <= 1 || !screen)
        return;
    // The area in pixels at 1 ×: Qt's are already enlarged by the factor taken (a desktop's
    // own scale enlarges both sides alike).
    const QSize available = (QSizeF(screen->availableGeometry().size()) * taken).toSize();
    const double factor = fittingScaleFactor(taken, designOuter(edition), available);
    if (factor >= taken)
        return;
#ifdef Q_OS_LINUX
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 2));
    if (!asked.isNull())
        qputenv(askedVariable, asked);
    std::fflush(nullptr);
    execv(ownPath().constData(), arguments);
#else
    (void)arguments;
#endif
}
