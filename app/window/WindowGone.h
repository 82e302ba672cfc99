// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

// Another X client may destroy the window outright (`xdotool windowclose`, a task
// manager's kill of the window) instead of asking it to close; Qt then carries on with
// no window, for ever, unseen. The X server tells of the destruction, also inside a
// demonstration's wait: it is taken as the close it stands for.
class WindowGone : public QAbstractNativeEventFilter {
public:
    WindowGone(const QWidget& window, std::function<void()> gone);
    ~WindowGone() override;
    WindowGone(const WindowGone&) = delete;
    WindowGone& operator=(const WindowGone&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> gone_;
};
