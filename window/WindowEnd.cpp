// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/WindowEnd.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif
#include <utility>

#if QT_CONFIG(xcb)
namespace {
xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, const char* name)
{
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

std::uint32_t atomOf(xcb_connection_t* connection, unsigned int asked)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, {asked}, nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}
} // namespace
#endif

WindowEnd::WindowEnd(const QWidget& window, std::function<void()> ended)
    : window_(window), ended_(std::move(ended))
{
#if QT_CONFIG(xcb)
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Offscreen, Qt may answer for X with no connection to it.
    connection_ = x11 ? x11->connection() : nullptr;
    if (connection_) {
        protocolsAsked_ = askAtom(connection_, "WM_PROTOCOLS").sequence;
        deleteWindowAsked_ = askAtom(connection_, "WM_DELETE_WINDOW").sequence;
    }
#endif
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WindowEnd::knowsAtoms()
{
#if QT_CONFIG(xcb)
    if (connection_) {
        protocols_ = atomOf(connection_, protocolsAsked_);
        deleteWindow_ = atomOf(connection_, deleteWindowAsked_);
        connection_ = nullptr; // asked once
    }
#endif
    return protocols_ != 0;
}

WindowEnd::~WindowEnd()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowEnd::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
#if QT_CONFIG(xcb)
    if (eventType != "xcb_generic_event_t")
        return false;
    // Only the window that is there now: one that Qt replaced itself is not the program's end.
    const QWindow* w = window_.windowHandle();
    if (!w || !w->handle())
        return false;
    const auto id = static_cast<xcb_window_t>(w->winId());
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) { // the high bit marks an event that a client sent
    case XCB_CLIENT_MESSAGE: {
        const auto* request = static_cast<const xcb_client_message_event_t*>(message);
        if (request->window == id && request->format == 32 && knowsAtoms() && request->type == protocols_ &&
            request->data.data32[0] == deleteWindow_)
            ended_();
        break;
    }
    case XCB_DESTROY_NOTIFY:
        // From the server alone: one sent by a client destroyed nothing.
        if (event->response_type == XCB_DESTROY_NOTIFY &&
            static_cast<const xcb_destroy_notify_event_t*>(message)->window == id)
            ended_();
        break;
    default:
        break;
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
