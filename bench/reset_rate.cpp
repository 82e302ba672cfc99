// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How many resets a second a program serves on the display it is given. The reset as the
// disk-count buttons raise it, the next button selected as a click selects it: first one
// after another, as a backlog of queued clicks runs them, with the repaint after them all;
// then each followed by the event loop's turn (the repaint, what the display is sent).
// Last whole clicks on the buttons, delivered as Qt delivers a user's, where the button
// repaints itself at once on the press and on the release, as Qt's buttons do.
// Prints "back_to_back with_repaint clicks", each a second.
#include "app/Edition.h"
#include "window/Form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {
constexpr Control buttons[] = {Control::Option2, Control::Option3, Control::Option4, Control::Option5};

// Times `n` runs of `one(i)`, each followed by the event loop's turn where `repainted`,
// and gives the runs a second; a few runs first warm the caches.
double perSecond(int n, bool repainted, const std::function<void(int)>& one)
{
    for (int i = 0; i < 200; ++i) {
        one(i);
        QCoreApplication::processEvents();
    }
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        one(i);
        if (repainted)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return n / (static_cast<double>(t.nsecsElapsed()) / 1e9);
}
} // namespace

int main(int argc, char* argv[])
{
    const bool tarvel = argc > 1 && std::strcmp(argv[1], "tarvel") == 0;
    QApplication app(argc, argv);
    Form1 window(tarvel ? tarvelEdition : mornixEdition, "bench@example.org");
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const int before = window.state().diskCount;
    const auto select = [&](int i) {
        static_cast<QAbstractButton*>(window.control(buttons[i % 4]))->setChecked(true);
    };
    const double alone = perSecond(20000, false, select);
    const double resets = perSecond(4000, true, select);
    const double clicks = perSecond(
        4000, true, [&](int i) { QTest::mouseClick(window.control(buttons[i % 4]), Qt::LeftButton); });
    // Both ran the reset: the last button's count stands.
    if (window.state().diskCount != 5 || before != 4) {
        std::fprintf(stderr, "bench_reset_rate: %d disks, not 5\n", window.state().diskCount);
        return 2;
    }
    std::printf("%.0f %.0f %.0f\n", alone, resets, clicks);
    return 0;
}
