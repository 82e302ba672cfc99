// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/XWorkArea.h"

#include <QRect>

// After Qt's headers: Xlib's macros (None, Bool, Status) would change them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

std::optional<QSize> xWorkArea()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return std::nullopt;
    Display* display = XOpenDisplay(name);
    if (!display)
        return std::nullopt;
    const int screen = DefaultScreen(display);
    QRect area(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    // The first desktop's work area, as Qt reads it; a desktop without one has no panels.
    if (const Atom workArea = XInternAtom(display, "_NET_WORKAREA", True); workArea != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, RootWindow(display, screen), workArea, 0, 4, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data) == Success &&
            type == XA_CARDINAL && format == 32 && count == 4) {
            // Xlib hands 32-bit items on as longs.
            const auto* v = reinterpret_cast<const long*>(data);
            const QRect given(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                              static_cast<int>(v[3]));
            if (given.isValid())
                area &= given;
        }
        if (data)
            XFree(data);
    }
    XCloseDisplay(display);
    if (area.isEmpty())
        return std::nullopt;
    return area.size();
}
