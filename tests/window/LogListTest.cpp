// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "app/FormDesign.h"
#include "recursion/Solver.h"
#include "window/Form1.h"
#include "window/LogList.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformbackingstore.h>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(Control)

namespace {
// What the screen shows of `w` now, against what a full repaint of it would show.
bool screenShowsWhatItWouldPaint(QWidget& w)
{
    QCoreApplication::processEvents(); // the paints that are due
    // The window's backing store is what the screen is sent; the headless platform's own
    // screen grab takes its rectangle in device pixels and so misses the list at 1.5× and 2×.
    const QImage window = w.window()->backingStore()->handle()->toImage();
    const QImage painted = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = w.mapTo(w.window(), QPoint(0, 0)) * painted.devicePixelRatio();
    const QImage onScreen = window.copy(QRect(origin, painted.size())).convertToFormat(QImage::Format_RGB32);
    return onScreen == painted;
}

// A list of 300 × 200 pixels alone in a shown window.
struct ShownList {
    ShownList()
    {
        window.resize(400, 300);
        list.setGeometry(10, 10, 300, 200);
        window.show();
    }
    QWidget window;
    LogList list{&window};
};

// A numbered line wider than that list.
const QString wideLine = QStringLiteral("%1 把1号盘从第1根柱子移到第2根柱子 把1号盘从第1根柱子移到第2根柱子");

// Collects the areas that the widget it watches paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QRegion& painted) : painted_(painted) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion& painted_;
};

// The lines a whole 4-disk solve writes into `list` in `edition`: 15 of each.
std::vector<std::string> solveLines(const Edition& edition, Control list)
{
    FakeForm form(list == Control::List1 ? edition : mornixEdition);
    Hanno(form.f, 4, 1, 3, 2); // outside a demonstration: no waits
    return form.lines(list);
}

LogList* logList(Form1& w, Control c)
{
    return static_cast<LogList*>(w.control(c));
}

// A projector's scale (QT_SCALE_FACTOR) for the windows made while it lasts, set as Qt's
// own tests set it, while no window exists.
struct Scale {
    explicit Scale(qreal factor) { QHighDpiScaling::setGlobalFactor(factor); }
    ~Scale() { QHighDpiScaling::setGlobalFactor(1); }
    Scale(const Scale&) = delete;
    Scale& operator=(const Scale&) = delete;
};

// The trace of the largest board, more lines than a list shows: the 31 lines a whole 5-disk
// solve writes into List2 or List3.
std::vector<std::string> fullTrace(Control list)
{
    FakeForm form(mornixEdition);
    Hanno(form.f, 5, 1, 3, 2);
    return form.lines(list);
}

// Every line reads to its end where it stands: inside the view, and under no scroll bar
// that shows.
bool linesReadToTheirEnds(const LogList& list)
{
    for (int row = 0; row < list.count(); ++row) {
        const QRect r = list.rowRect(row);
        const QRect text(r.left(), r.top(), list.fontMetrics().horizontalAdvance(list.line(row)) + 1,
                         r.height());
        if (text.right() >= list.viewport()->width())
            return false;
        for (const QScrollBar* bar : list.findChildren<QScrollBar*>())
            if (bar->isVisible() &&
                QRect(list.viewport()->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size())
                    .intersects(text))
                return false;
    }
    return true;
}

// Every line the list holds lies whole inside its view.
bool allLinesWhole(const LogList& list)
{
    for (int row = 0; row < list.count(); ++row) {
        const int width = list.fontMetrics().horizontalAdvance(list.line(row)) + 1;
        const QRect r = list.rowRect(row);
        if (r.top() < 0 || r.bottom() >= list.viewport()->height() ||
            r.left() + width > list.viewport()->width())
            return false;
    }
    return true;
}
} // namespace

class LogListTest : public QObject {
    Q_OBJECT

private slots:
    void addedLineReachesTheScreen_data();
    void addedLineReachesTheScreen();
    void scrollPaintsOnlyTheNewRow();
    void rowsFitAndFollowTheNewestLine_data();
    void rowsFitAndFollowTheNewestLine();
    void frameShowsOnEverySide();
    void fullTraceReadsWholeAtEveryScale_data();
    void fullTraceReadsWholeAtEveryScale();
    void scrollBarTakesNoWidthFromTheLines_data();
    void scrollBarTakesNoWidthFromTheLines();
};

void LogListTest::addedLineReachesTheScreen_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("sideways");
    // Narrow lines leave the right edge free: the upright bar shows over it once they pass
    // the fold. Lines wider than the list bring the sideways bar and hide the upright one.
    QTest::addRow("narrow lines, the upright bar") << QStringLiteral("  %1 调用Hanno( 3, 1, 3, 2)") << false;
    QTest::addRow("wide lines, the sideways bar") << QString(wideLine) << true;
}

void LogListTest::addedLineReachesTheScreen()
{
#ifdef Q_OS_WIN
    // The headless platform on Windows measures the faces through FreeType without
    // fontconfig: a glyph of one line then reaches a few pixels into the next row, which
    // the new line's paint covers. Windows' own platform measures them through Windows.
    QSKIP("the headless platform's face metrics on Windows are not Windows' own");
#endif
    QFETCH(QString, line);
    QFETCH(bool, sideways);
    ShownList shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    LogList& list = shown.list;
    for (int i = 1; i <= 30; ++i) { // on past the fold, where the list scrolls
        list.addItem(line.arg(i));
        QVERIFY2(screenShowsWhatItWouldPaint(list), qPrintable(QString("after line %1").arg(i)));
    }
    QCOMPARE(list.horizontalScrollBar()->isVisible(), sideways);
    // Scrolled sideways and back, each step moving what is shown.
    for (const int to : {37, 0}) {
        list.horizontalScrollBar()->setValue(to);
        QVERIFY2(screenShowsWhatItWouldPaint(list), qPrintable(QString("scrolled to %1").arg(to)));
    }
}

// A line added at the end of a full list scrolls it by one row: the rows already shown are
// moved, not painted again, and the new row alone is painted.
void LogListTest::scrollPaintsOnlyTheNewRow()
{
    ShownList shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    LogList& list = shown.list;
    const QString wide = wideLine;
    for (int i = 1; i <= 30; ++i)
        list.addItem(wide.arg(i));
    QCoreApplication::processEvents();
    QRegion painted;
    PaintWatch watch(painted);
    list.viewport()->installEventFilter(&watch);
    list.addItem(wide.arg(31));
    QCoreApplication::processEvents();
    const QRect newRow = list.rowRect(30);
    QCOMPARE(painted.boundingRect().top(), newRow.top());
    QVERIFY(painted.boundingRect().height() < 2 * newRow.height());
#ifndef Q_OS_WIN
    // Not on Windows' headless platform, whose face metrics let a glyph reach into the next
    // row (as addedLineReachesTheScreen says).
    QVERIFY(screenShowsWhatItWouldPaint(list));
#endif
}

void LogListTest::rowsFitAndFollowTheNewestLine_data()
{
    addEditionColumn();
    QTest::addColumn<Control>("list");
    for (const Edition* e : {&tarvelEdition, &mornixEdition})
        for (const Control c : logLists)
            QTest::addRow("%s %s", e->windowCaption.data(), controlName(c).data()) << e << c;
}

void LogListTest::rowsFitAndFollowTheNewestLine()
{
    QFETCH(const Edition*, edition);
    QFETCH(Control, list);
    Form1 w(*edition, FakeForm::contact);
    w.state().controls.setChecked(Control::Check2, true); // Tarvel's lists, shown as the user shows them
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    LogList& l = *logList(w, list);
    QVERIFY(l.isVisible());

    // A whole 4-disk demonstration's lines are read without scrolling.
    const std::vector<std::string> lines = solveLines(*edition, list);
    QCOMPARE(lines.size(), 15u);
    for (const std::string& line : lines)
        l.addItem(QString::fromStdString(line));
    QVERIFY(l.viewport()->height() / l.rowHeight() >= 17);
    QCOMPARE(l.verticalScrollBar()->maximum(), 0);
    QCOMPARE(l.horizontalScrollBar()->maximum(), 0);
    QVERIFY(allLinesWhole(l));

    // Past the fold the newest line stays in view.
    for (int i = 0; i < 3; ++i)
        l.addItem(QString::fromStdString(lines[static_cast<std::size_t>(i)]));
    const QRect newest = l.rowRect(17);
    QVERIFY(newest.top() >= 0 && newest.bottom() < l.viewport()->height());

    // A reader who scrolled up to earlier lines is left there.
    l.verticalScrollBar()->setValue(0);
    l.addItem(QStringLiteral("one more"));
    QCOMPARE(l.verticalScrollBar()->value(), 0);

    // A line wider than the list can be scrolled to its end.
    const QString wide = QString::fromStdString(lines.back()).repeated(3);
    l.addItem(wide);
    QScrollBar* h = l.horizontalScrollBar();
    QVERIFY(h->maximum() > 0);
    QVERIFY(h->maximum() + l.viewport()->width() >= l.fontMetrics().horizontalAdvance(wide));

    l.clear();
    QCOMPARE(l.verticalScrollBar()->value(), 0);
    QCOMPARE(h->maximum(), 0);
}

// Each list's frame as the window shows it: the line of its top and left edges shows at its
// bottom and right too, also at a fractional device pixel ratio (CTest runs this at 1.5 ×,
// where the view, painted after the frame, covered the bottom line).
void LogListTest::frameShowsOnEverySide()
{
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage picture = w.grab().toImage();
    const double ratio = picture.devicePixelRatio();
    for (const Control c : logLists) {
        const QRect r = w.control(c)->geometry();
        const QRect device(QPoint(int(std::ceil(r.left() * ratio)), int(std::ceil(r.top() * ratio))),
                           QPoint(int(std::floor((r.right() + 1) * ratio)) - 1,
                                  int(std::floor((r.bottom() + 1) * ratio)) - 1));
        const QPoint middle = device.center();
        const QColor line = picture.pixelColor(middle.x(), device.top());
        QCOMPARE(picture.pixelColor(device.left(), middle.y()), line);
        const auto shows = [&](bool bottom) {
            for (int inset = 0; inset <= int(std::ceil(ratio)); ++inset)
                if ((bottom ? picture.pixelColor(middle.x(), device.bottom() - inset)
                            : picture.pixelColor(device.right() - inset, middle.y())) == line)
                    return true;
            return false;
        };
        QVERIFY2(shows(true), controlName(c).data());
        QVERIFY2(shows(false), controlName(c).data());
    }
}

void LogListTest::fullTraceReadsWholeAtEveryScale_data()
{
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.0, 1.5, 2.0})
        QTest::addRow("%g x", scale) << scale;
}

// A 5-disk trace has more lines than the lists show: the scroll bar that comes then must
// take none of the lines' width, at a projector's scale too.
void LogListTest::fullTraceReadsWholeAtEveryScale()
{
    QFETCH(qreal, scale);
    const Scale projector(scale);
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.devicePixelRatioF(), scale);
    for (const Control c : {Control::List2, Control::List3}) {
        LogList& l = *logList(w, c);
        for (const std::string& line : fullTrace(c))
            l.addItem(QString::fromStdString(line));
        QCoreApplication::processEvents();
        const char* name = controlName(c).data();
        QVERIFY2(l.count() > l.viewport()->height() / l.rowHeight(), name);
        QVERIFY2(linesReadToTheirEnds(l), name);
        QVERIFY2(!l.horizontalScrollBar()->isVisible(), name);
        QCOMPARE(l.horizontalScrollBar()->maximum(), 0);
    }
}

void LogListTest::scrollBarTakesNoWidthFromTheLines_data()
{
    QTest::addColumn<Control>("list");
    QTest::addColumn<bool>("shownAtRest");
    // The move-step lines leave the list's right edge free; a trace's lines fill it.
    QTest::addRow("List1") << Control::List1 << true;
    QTest::addRow("List3") << Control::List3 << false;
}

// Where the lines fill the list's width, the scroll bar shows over their ends only while the
// pointer is on the list; the view keeps its width, and scrolls by the bar and the wheel.
void LogListTest::scrollBarTakesNoWidthFromTheLines()
{
    QFETCH(Control, list);
    QFETCH(bool, shownAtRest);
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    LogList& l = *logList(w, list);
    const int width = l.viewport()->width();
    const std::vector<std::string> lines =
        list == Control::List1 ? solveLines(mornixEdition, list) : fullTrace(list);
    for (int i = 0; i < 3; ++i) // past the fold
        for (const std::string& line : lines)
            l.addItem(QString::fromStdString(line));
    QCOMPARE(l.viewport()->width(), width);
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : l.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == Qt::Vertical)
            bar = b;
    QVERIFY(bar);
    QCOMPARE(bar->isVisible(), shownAtRest);
    QVERIFY(linesReadToTheirEnds(l));

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), l.mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(&l, &enter);
    QVERIFY(bar->isVisible());
    QCOMPARE(l.viewport()->width(), width);
    QCOMPARE(bar->geometry().right(), l.viewport()->geometry().right());
    QCOMPARE(bar->value(), bar->maximum()); // on the newest line
    bar->setValue(0);
    QCOMPARE(l.rowRect(0).top(), 0);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&l, &leave);
    QCOMPARE(bar->isVisible(), shownAtRest);
    QVERIFY(linesReadToTheirEnds(l));
    QWheelEvent wheel(QPointF(10, 10), l.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(l.viewport(), &wheel);
    QVERIFY(l.rowRect(0).top() < 0);
    QCOMPARE(bar->value(), l.verticalScrollBar()->value());
}

QTEST_MAIN(LogListTest)
#include "LogListTest.moc"
