// Cost of one manual move (key pair handled, picture and move-step list updated) with a
// short and with a very long move-step list. Prints "lines median_ms p95_ms" rows.
#include "app/Edition.h"
#include "app/Form1.h"
#include "moves/MoveEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const int lines : {10, 100000}) {
        Form1 window(mornixEdition, "bench@example.org");
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        for (int i = 0; i < lines; ++i)
            recorddo(window.state(), 1, 1, 2);
        QCoreApplication::processEvents();
        // A teacher may have clicked the list: the keys then reach it too.
        window.control(Control::List1)->setFocus();
        QCoreApplication::processEvents();

        std::vector<double> ms;
        const char* const pairs[] = {"12", "21"};
        for (int i = 0; i < 400; ++i) {
            const char* keys = pairs[i % 2];
            QElapsedTimer t;
            t.start();
            QTest::keyClick(window.windowHandle(), keys[0]);
            QTest::keyClick(window.windowHandle(), keys[1]);
            QCoreApplication::processEvents(); // the repaint of board and list
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        if (window.itemCount(Control::List1) != lines + 400)
            return 2;
        std::sort(ms.begin(), ms.end());
        std::printf("%d %.3f %.3f\n", lines, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
    }
    return 0;
}
