// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run by read-bus.py while a screen reader's listeners are on the accessibility bus: the
// window is made only once Qt's bridge to it is active, so that the bridge's own key
// filter comes first, and every keystroke must still be acted on exactly once. Prints
// what it found and exits non-zero when a pair made more or fewer moves than one.
#include "app/Edition.h"
#include "window/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QElapsedTimer t;
    t.start();
    while (!QAccessible::isActive() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!QAccessible::isActive()) {
        std::fprintf(stderr, "keys_once: accessibility is not active\n");
        return 3;
    }
    QTest::qWait(300); // the bridge takes the listeners it is told of
    constexpr int pairs = 300;
    Form1 window(mornixEdition, "teacher@example.org");
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.control(Control::List1)->setFocus();
    for (int i = 0; i < pairs; ++i) {
        QTest::keyClick(window.windowHandle(), i % 2 ? '2' : '1');
        QTest::keyClick(window.windowHandle(), i % 2 ? '1' : '2');
        QCoreApplication::processEvents();
    }
    QTest::qWait(1000); // keystrokes still held back by the bridge
    const int moves = window.state().controls.itemCount(Control::List1);
    std::printf("%d moves for %d key pairs\n", moves, pairs);
    return moves == pairs ? 0 : 2;
}
