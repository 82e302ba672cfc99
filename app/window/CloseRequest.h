// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWidget;

// Sees the window manager's request to close the window as soon as it arrives from the X
// server, ahead of the input that came before it. Qt queues the request behind every
// event already read: under a flood of clicks that is seconds of work, each click a
// board reset. Elsewhere, as on Wayland, the close request takes Qt's own way.
class CloseRequest : public QAbstractNativeEventFilter {
public:
    // `close` runs when the request comes; the window must have been shown.
    CloseRequest(const QWidget& window, std::function<void()> close);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> close_;
    std::uint32_t window_ = 0;       // the X window
    std::uint32_t protocols_ = 0;    // the atoms WM_PROTOCOLS
    std::uint32_t deleteWindow_ = 0; // and WM_DELETE_WINDOW
};
