// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/WindowsScaling.h"

#include "window/ScreenFit.h"

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

#include <windows.h>

void fitWindowsScalingToScreen(const Edition& edition)
{
    // The manifest makes the process aware of the display's scale from its start, so both
    // come in the screen's own pixels, as Qt will see them.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT work{};
    if (dpi <= 0 || !SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return;
    // Qt enlarges by the system's scale, and by QT_SCALE_FACTOR on top of it.
    const double system = dpi / 96.0;
    bool given = false;
    const double extra = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    const double asked = system * (given && extra > 0 ? extra : 1.0);
    if (asked <= 1)
        return;
    const QSize available(work.right - work.left, work.bottom - work.top);
    const double factor = fittingScaleFactor(asked, designOuter(edition), available);
    if (factor < asked)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor / system, 'g', 12));
}
