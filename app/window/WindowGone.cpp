// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/WindowGone.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <utility>

namespace {
// The X protocol's DestroyNotify as xcb hands it on; the same bytes on every server.
constexpr std::uint8_t destroyNotify = 17;
struct DestroyNotify {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window; // the window destroyed
};
} // namespace

WindowGone::WindowGone(const QWidget& window, std::function<void()> gone)
    : window_(window), gone_(std::move(gone))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGone::~WindowGone()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t")
        return false;
    // From the server alone: one sent by a client (its type's high bit set) destroyed nothing.
    const auto* event = static_cast<const DestroyNotify*>(message);
    if (event->responseType != destroyNotify)
        return false;
    // Only the window that is there now: one that Qt replaced itself is not the program's end.
    const QWindow* w = window_.windowHandle();
    if (w && w->handle() && w->winId() == event->window)
        gone_();
    return false;
}
