// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/CloseRequest.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {
constexpr xcb_atom_t none = XCB_ATOM_NONE;

// Waits for the X server's answer, one round trip a call. The server makes an atom that does not
// exist yet, so none means that the request failed. The caller frees an xcb reply, hence
// std::free.
xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    const auto cookie = xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
    return reply ? reply->atom : none;
}
} // namespace

CloseRequest::CloseRequest(const QWidget& window, std::function<void()> close) : close_(std::move(close))
{
    // The offscreen platform answers for X too, with no connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const x = x11 ? x11->connection() : nullptr;
    if (!x)
        return;
    window_ = static_cast<std::uint32_t>(window.winId());
    protocols_ = atom(x, "WM_PROTOCOLS");
    deleteWindow_ = atom(x, "WM_DELETE_WINDOW");
    // With either atom missing the filter stays out, and close_ never runs from here.
    if (protocols_ != none && deleteWindow_ != none)
        qGuiApp->installNativeEventFilter(this);
}

bool CloseRequest::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as a window manager's is: 161 becomes 33,
    // XCB_CLIENT_MESSAGE.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    // WM_PROTOCOLS messages also carry other requests, such as pings; the first data word tells
    // which.
    if (request->format == 32 && request->window == window_ && request->type == protocols_ &&
        request->data.data32[0] == deleteWindow_)
        close_();
    // If close_ returns, Qt still gets the request and handles it in its turn.
    return false;
}
