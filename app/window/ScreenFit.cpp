// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ScreenFit.h"

#include "app/ControlTable.h"
#include "app/Edition.h"
#include "app/window/Convert.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

void fitScaleFactorToScreen(char* const arguments[], const Edition& edition)
{
    bool given = false;
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!given || asked <= 1 || !screen)
        return;
    // The area in pixels at 1 ×: Qt's are already enlarged by the factor asked (a desktop's
    // own scale enlarges both sides alike).
    const QSize available = (QSizeF(screen->availableGeometry().size()) * asked).toSize();
    const QSize outer(twipsToPixels(windowWidth), twipsToPixels(edition.startHeight));
    const double factor = fittingScaleFactor(asked, outer, available);
    if (factor >= asked)
        return;
#ifdef Q_OS_LINUX
    // Qt reads the factor once, when the application is made: a new start is the only way.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 2));
    std::fflush(nullptr);
    execv("/proc/self/exe", arguments);
#else
    (void)arguments;
#endif
}
