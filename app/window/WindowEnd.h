// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWidget;

// The window's end as the X server tells of it, taken as the close that ends the program
// the moment Qt reads it from the display:
// - a close request (a window manager's WM_DELETE_WINDOW). Qt would deliver it after
//   all the input read before it: under a flood of clicks on the disk-count buttons,
//   each a reset, that is seconds of clicks, which the close overtakes;
// - the window destroyed outright by another client (`xdotool windowclose`, a task
//   manager's kill of the window), after which Qt would carry on with no window, for
//   ever, unseen.
// Both also inside a demonstration's wait.
class WindowEnd : public QAbstractNativeEventFilter {
public:
    WindowEnd(const QWidget& window, std::function<void()> ended);
    ~WindowEnd() override;
    WindowEnd(const WindowEnd&) = delete;
    WindowEnd& operator=(const WindowEnd&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> ended_;
    std::uint32_t protocols_ = 0; // the atoms of a close request, where the display is X
    std::uint32_t deleteWindow_ = 0;
};
