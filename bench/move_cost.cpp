// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one manual move (key pair handled, picture and move-step list updated) with a
// move-step list of LINES lines, in Mornix on the X server it is given: until the program
// has done with it, and until the X server has the new picture (a round trip to the
// server after the program's paint, which the server answers once it has drawn what came
// before). Prints "lines median_ms p95_ms shown_median_ms shown_p95_ms bars": bars are the
// list's scroll bars that showed at every move ("sideways", "upright", "both" or "none"),
// "changing" where they did not stay the same. One list size a process: bench/run
// alternates the sizes over several processes, so that the machine's drift falls on both
// alike. With --accessible a session accessibility bus has turned Qt's bridge to screen
// readers on, and it says so if it is not on.
#include "app/Edition.h"
#include "app/LogText.h"
#include "moves/Keyboard.h"
#include "moves/MoveEngine.h"
#include "window/Form1.h"
#include "window/LogList.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {
constexpr int moves = 400;

double median(std::vector<double> v, double at = 0.5)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(static_cast<double>(v.size() - 1) * at)];
}

// The scroll bars that show on the list.
std::string barsShown(const LogList& list)
{
    const bool sideways = list.horizontalScrollBar()->isVisible();
    bool upright = false;
    for (const QScrollBar* bar : list.findChildren<QScrollBar*>())
        upright = upright || (bar->orientation() == Qt::Vertical && bar->isVisible());
    return sideways && upright ? "both" : sideways ? "sideways" : upright ? "upright" : "none";
}

// A key's press and release, through the window as the platform's would come; sent by
// the program itself, so that nothing takes them for a held key's repeats.
void type(Form1& window, char key)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_0 + (key - '0'), Qt::NoModifier, QString(QLatin1Char(key)));
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
}

// Returns once the X server has handled every request sent before: the picture is there.
void roundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
} // namespace

int main(int argc, char* argv[])
{
    const bool accessible = argc > 1 && std::strcmp(argv[1], "--accessible") == 0;
    const int lines = argc > (accessible ? 2 : 1) ? std::atoi(argv[accessible ? 2 : 1]) : 1000;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "bench_move_cost: no X server\n");
        return 3;
    }
    if (accessible) {
        QElapsedTimer t;
        t.start();
        while (!QAccessible::isActive() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!QAccessible::isActive()) {
            std::fprintf(stderr, "bench_move_cost: accessibility is not active\n");
            return 3;
        }
    }
    Form1 window(mornixEdition, "bench@example.org");
    window.activateWindow(); // no window manager gives it the keyboard
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window))
        return 1;
    for (int i = 0; i < lines; ++i)
        recorddo(window.state(), 1, 1, 2);
    // And a line as the millionth would be, wider than the list at any of the sizes measured:
    // the lists then scroll as far sideways and show the same bars, whatever their length.
    auto& list = *static_cast<LogList*>(window.control(Control::List1));
    const std::string first = window.state().controls.lines(Control::List1).front();
    window.state().controls.addItem(Control::List1, lineNo(999999) + first.substr(lineNo(1).size()));
    window.state().unsaid.clear(); // moves made long ago: a screen reader has heard them
    // A teacher may have clicked the list: the keys then reach it too.
    window.control(Control::List1)->setFocus();
    QCoreApplication::processEvents();

    std::vector<double> ms, shownMs;
    std::string bars = barsShown(list);
    const char* const pairs[] = {"12", "21"};
    for (int i = 0; i < moves; ++i) {
        const char* keys = pairs[i % 2];
        QElapsedTimer t;
        t.start();
        if (accessible) {
            // Under a screen reader Qt sends each keystroke round the accessibility
            // registry before it arrives; that delay is the bridge's, not ours, so the
            // pair goes straight to the key handler.
            keyPress(window.state(), static_cast<char32_t>(keys[0]), Keystroke::Press);
            keyPress(window.state(), static_cast<char32_t>(keys[1]), Keystroke::Press);
        } else {
            type(window, keys[0]);
            type(window, keys[1]);
        }
        QCoreApplication::processEvents(); // the repaint of board and list
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        roundTrip(x11->connection());
        shownMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (barsShown(list) != bars)
            bars = "changing";
    }
    if (window.state().controls.itemCount(Control::List1) != lines + 1 + moves) {
        std::fprintf(stderr, "bench_move_cost: %d lines, not %d\n",
                     window.state().controls.itemCount(Control::List1), lines + 1 + moves);
        return 2;
    }
    std::printf("%d %.3f %.3f %.3f %.3f %s\n", lines, median(ms), median(ms, 0.95), median(shownMs),
                median(shownMs, 0.95), bars.c_str());
    return 0;
}
