// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWidget;
struct xcb_connection_t;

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
    // The atoms of a close request, asked of the X server as the window is made and read
    // when the first message comes, so that a start waits for no answer.
    bool knowsAtoms();

    const QWidget& window_;
    std::function<void()> ended_;
    xcb_connection_t* connection_ = nullptr; // where the display is X
    unsigned int protocolsAsked_ = 0, deleteWindowAsked_ = 0;
    std::uint32_t protocols_ = 0, deleteWindow_ = 0;
};
