// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/ScreenFit.h"

#include <QTest>

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void projectorStartsFitTheProjector_data();
    void projectorStartsFitTheProjector();
    void smallScreensTakeTheDesignSmaller_data();
    void smallScreensTakeTheDesignSmaller();
};

// The projector sizes a school meets, each window at its start, the factor asked, and the
// one it gets: the whole window on the screen, with a panel and a title bar beside it, and
// less than 80 % of the screen, which GNOME would maximise.
void ScreenFitTest::projectorStartsFitTheProjector_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("given");
    const QSize tarvel(787, 333);
    const QSize mornix(787, 573);
    QTest::newRow("Tarvel 2 x, 1024 x 768") << tarvel << QSize(1024, 768) << 2.0 << 1.25;
    QTest::newRow("Mornix 2 x, 1024 x 768") << mornix << QSize(1024, 768) << 2.0 << 1.1;
    QTest::newRow("Mornix 1.5 x, 1024 x 768") << mornix << QSize(1024, 768) << 1.5 << 1.1;
    QTest::newRow("Mornix 2 x, 1280 x 1024 under a top bar") << mornix << QSize(1280, 992) << 2.0 << 1.45;
    QTest::newRow("Tarvel 2 x, 1280 x 800") << tarvel << QSize(1280, 800) << 2.0 << 1.6;
    QTest::newRow("Mornix 2 x, 1280 x 800") << mornix << QSize(1280, 800) << 2.0 << 1.25;
    QTest::newRow("Mornix 1.5 x, 1280 x 800") << mornix << QSize(1280, 800) << 1.5 << 1.25;
    QTest::newRow("Tarvel 2 x, 1280 x 1024") << tarvel << QSize(1280, 1024) << 2.0 << 1.6;
    QTest::newRow("Mornix 2 x, 1280 x 1024") << mornix << QSize(1280, 1024) << 2.0 << 1.45;
    QTest::newRow("Mornix 1.5 x, 1280 x 1024") << mornix << QSize(1280, 1024) << 1.5 << 1.45;
    QTest::newRow("Tarvel 2 x, 1920 x 1080: fits") << tarvel << QSize(1920, 1080) << 2.0 << 2.0;
    QTest::newRow("Mornix 2 x, 1920 x 1080") << mornix << QSize(1920, 1080) << 2.0 << 1.7;
    QTest::newRow("Mornix 1.5 x, 1920 x 1080: fits") << mornix << QSize(1920, 1080) << 1.5 << 1.5;
    QTest::newRow("never below the design") << mornix << QSize(800, 600) << 2.0 << 1.0;
    QTest::newRow("no enlargement asked") << mornix << QSize(800, 600) << 1.0 << 1.0;
}

void ScreenFitTest::projectorStartsFitTheProjector()
{
    QFETCH(QSize, outer);
    QFETCH(QSize, available);
    QFETCH(double, asked);
    QFETCH(double, given);
    const double factor = fittingScaleFactor(asked, outer, available);
    QCOMPARE(factor, given);
    if (factor > 1) {
        QVERIFY(outer.width() * factor + 16 <= available.width());
        QVERIFY(outer.height() * factor + 80 <= available.height());
        QVERIFY(outer.width() * factor * outer.height() * factor <
                0.8 * available.width() * available.height());
    }
}

// Screens smaller than the design, each window at its start, and the program's own scale:
// the whole window on the screen with a title bar and a panel above or below it, but only
// a frame's borders beside it, so that a design as wide as the screen keeps its size.
void ScreenFitTest::smallScreensTakeTheDesignSmaller_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("given");
    const QSize tarvel(787, 333);
    const QSize mornix(787, 573);
    QTest::newRow("Tarvel, 800 x 600: fits") << tarvel << QSize(800, 600) << 1.0;
    QTest::newRow("Mornix, 800 x 600") << mornix << QSize(800, 600) << 0.9;
    QTest::newRow("Mornix, 800 x 600 under a top bar") << mornix << QSize(800, 568) << 0.85;
    QTest::newRow("Tarvel, 640 x 480") << tarvel << QSize(640, 480) << 0.8;
    QTest::newRow("Mornix, 640 x 480") << mornix << QSize(640, 480) << 0.65;
    QTest::newRow("Mornix, 1024 x 768: fits") << mornix << QSize(1024, 768) << 1.0;
    QTest::newRow("Mornix, the design's own size plus the room: fits") << mornix << QSize(795, 653) << 1.0;
    QTest::newRow("a screen reported empty") << mornix << QSize(0, 0) << 0.05;
}

void ScreenFitTest::smallScreensTakeTheDesignSmaller()
{
    QFETCH(QSize, outer);
    QFETCH(QSize, available);
    QFETCH(double, given);
    const double factor =
        shrinkingScaleFactor({outer.width(), outer.height()}, {available.width(), available.height()});
    QCOMPARE(factor, given);
    if (factor < 1 && !available.isEmpty()) {
        QVERIFY(outer.width() * factor + 8 <= available.width());
        QVERIFY(outer.height() * factor + 80 <= available.height());
        // And no smaller than it must be.
        const double larger = factor + 0.05;
        QVERIFY(outer.width() * larger + 8 > available.width() ||
                outer.height() * larger + 80 > available.height());
    }
}

QTEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
