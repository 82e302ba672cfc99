// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one manual move (key pair handled, picture and move-step list updated) with a
// move-step list of LINES lines. Prints "lines median_ms p95_ms". One list size a process:
// bench/run alternates the sizes over several processes, so that the machine's drift
// falls on both alike. With --accessible it runs on the display it is given, where a
// session accessibility bus has turned Qt's bridge to screen readers on, and says so if
// it is not on.
#include "app/Edition.h"
#include "app/window/Form1.h"
#include "moves/Keyboard.h"
#include "moves/MoveEngine.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr int moves = 400;

double median(std::vector<double> v, double at = 0.5)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(static_cast<double>(v.size() - 1) * at)];
}
} // namespace

int main(int argc, char* argv[])
{
    const bool accessible = argc > 1 && std::strcmp(argv[1], "--accessible") == 0;
    const int lines = argc > (accessible ? 2 : 1) ? std::atoi(argv[accessible ? 2 : 1]) : 10;
    if (!accessible)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    for (int i = 0; i < lines; ++i)
        recorddo(window.state(), 1, 1, 2);
    window.state().unsaid.clear(); // moves made long ago: a screen reader has heard them
    // A teacher may have clicked the list: the keys then reach it too.
    window.control(Control::List1)->setFocus();
    QCoreApplication::processEvents();

    std::vector<double> ms;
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
            QTest::keyClick(window.windowHandle(), keys[0]);
            QTest::keyClick(window.windowHandle(), keys[1]);
        }
        QCoreApplication::processEvents(); // the repaint of board and list
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    if (window.state().controls.itemCount(Control::List1) != lines + moves) {
        std::fprintf(stderr, "bench_move_cost: %d lines, not %d\n",
                     window.state().controls.itemCount(Control::List1), lines + moves);
        return 2;
    }
    std::printf("%d %.3f %.3f\n", lines, median(ms), median(ms, 0.95));
    return 0;
}
