#include "app/LogList.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {
// What the screen shows of `w` now, against what a full repaint of it would show.
bool screenShowsWhatItWouldPaint(QWidget& w)
{
    QCoreApplication::processEvents(); // the paints that are due
    const QPoint origin = w.mapTo(w.window(), QPoint(0, 0));
    const QImage onScreen = w.screen()
                                ->grabWindow(w.window()->winId(), origin.x(), origin.y(), w.width(), w.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QImage painted = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return onScreen == painted;
}
} // namespace

class LogListTest : public QObject {
    Q_OBJECT

private slots:
    void addedLineReachesTheScreen();
};

void LogListTest::addedLineReachesTheScreen()
{
    QWidget window;
    window.resize(400, 300);
    LogList list(&window);
    list.setGeometry(10, 10, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 1; i <= 30; ++i) { // on past the fold, where the list scrolls
        list.addItem(QStringLiteral("  %1 调用Hanno( 3, 1, 3, 2)").arg(i));
        QVERIFY2(screenShowsWhatItWouldPaint(list), qPrintable(QString("after line %1").arg(i)));
    }
}

QTEST_MAIN(LogListTest)
#include "LogListTest.moc"
