// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a 2-disk demonstration of the edition named by argv[1], presses space argv[2]
// times, then closes the window. Prints how many moves were made before the close and
// a line for anything that still runs after it.
#include "app/Edition.h"
#include "window/Form1.h"
#include "window/Program.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char* argv[])
{
    chooseUtf8CharacterHandling(); // as the programs do
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool mornix = std::string_view(argv[1]) == "mornix";
    const int pressesBeforeClose = std::atoi(argv[2]);
    Form1 window(mornix ? mornixEdition : tarvelEdition, "teacher@example.org");
    window.state().controls.setChecked(Control::Option2, true);

    int presses = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, &window, [&] {
        if (window.state().spacePressed)
            return; // the last press is not taken yet
        if (presses < pressesBeforeClose) {
            ++presses;
            QTest::keyClick(window.windowHandle(), Qt::Key_Space);
            return;
        }
        std::printf("closing after %d moves\n", window.state().controls.itemCount(Control::List1));
        std::fflush(stdout);
        window.close();
        std::puts("after the close");
    });
    if (pressesBeforeClose < 0) {
        driver.start(1);
    } else {
        // The driver starts with the demonstration, from inside the handler that waits for
        // it: a timer may run before a queued call (Windows' timers do), and a press made
        // before the demonstration starts would be lost.
        QTimer::singleShot(0, &window, [&] {
            driver.start(1);
            window.state().controls.setChecked(Control::Check1, true);
            std::puts("the demonstration returned");
        });
    }
    app.exec();
    std::puts("the event loop returned");
    return 3;
}
