// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the lines of a whole 5-disk trace read to their ends in Mornix's call and
// execution logs, at the enlargement SCALE (QT_SCALE_FACTOR), offscreen. More lines than a
// list shows, so its vertical scroll bar is due. Prints, for each list, "LIST SCALE whole
// lines hidden sideways widest view": how many of its lines read whole (inside the view and
// under no scroll bar that shows), of how many, the most pixels of one line's text hidden,
// whether a horizontal scroll bar shows ("sideways", else "-"), the widest line's advance
// and the view's width, in logical pixels.
#include "app/Edition.h"
#include "app/FormDesign.h"
#include "recursion/Solver.h"
#include "window/Form1.h"
#include "window/LogList.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Pixels of a line's text that do not show where it stands: past the view's right edge or
// the row's, or under a scroll bar that shows over the view.
int hiddenPixels(const LogList& list, int row)
{
    const QRect r = list.rowRect(row);
    const QRect text(r.left(), r.top(), list.fontMetrics().horizontalAdvance(list.line(row)) + 1, r.height());
    int limit = std::min(list.viewport()->width(), r.right() + 1);
    for (const QScrollBar* bar : list.findChildren<QScrollBar*>()) {
        const QRect place(list.viewport()->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size());
        if (bar->isVisible() && place.intersects(text))
            limit = std::min(limit, place.left());
    }
    return std::max(0, text.right() + 1 - limit);
}
} // namespace

int main(int argc, char* argv[])
{
    const char* scale = argc > 1 ? argv[1] : "1";
    // On a projector's screen, which holds the window at the enlargement: on the headless
    // platform's 800 x 800 one the window would take a scale of its own below 1.
    QTemporaryFile screen(QDir::temp().filePath(QStringLiteral("list-reading-XXXXXX.json")));
    if (!screen.open() ||
        screen.write(R"({"screens": [{"name": "screen", "width": 1600, "height": 1600}]})") < 0)
        return 1;
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", scale);
    QApplication app(argc, argv);
    Form1 window(mornixEdition, "bench@example.org");
    window.state().controls.setChecked(Control::Option5, true); // five disks, and the board reset for them
    Hanno(window.state(), 5, 1, 3, 2);                          // outside a demonstration: no waits
    QCoreApplication::processEvents();
    for (const Control c : {Control::List2, Control::List3}) {
        auto* list = static_cast<LogList*>(window.control(c));
        int whole = 0;
        int worst = 0;
        int widest = 0;
        for (int row = 0; row < list->count(); ++row) {
            const int hidden = hiddenPixels(*list, row);
            whole += hidden == 0;
            worst = std::max(worst, hidden);
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->line(row)));
        }
        std::printf("%s %s %d %d %d %s %d %d\n", controlName(c).data(), scale, whole, list->count(), worst,
                    list->horizontalScrollBar()->isVisible() ? "sideways" : "-", widest,
                    list->viewport()->width());
    }
    return 0;
}
