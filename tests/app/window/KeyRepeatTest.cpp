// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/KeyRepeat.h"

#include <QKeyEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

// Key events as the platform gives them, one step a line of the table:
//   "press K @T F"   a press of scan code K at instant T while control F has the focus
//   "repeat K @T F"  the same, marked as a repeat by Qt
//   "release K @T F" a release
// An instant of 0 is a keystroke that Qt's bridge to screen readers sends again.
// What the window makes of each step, in order: for a press "P" (a press) or "R" (a
// repeat), in lower case where it does not go on to the control that has the focus; for
// a release "+" where it goes on, "-" where it does not.
class KeyRepeatTest : public QObject {
    Q_OBJECT

private slots:
    void heldKeys_data();
    void heldKeys();
};

void KeyRepeatTest::heldKeys_data()
{
    QTest::addColumn<bool>("pairs");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("seen");

    QTest::newRow("a release and a press at one instant are a repeat")
        << true << "press 65 @10 A; release 65 @500 A; press 65 @500 A"
        << "P+R";
    QTest::newRow("a repeat Qt has marked") << true << "press 65 @10 A; repeat 65 @500 A"
                                            << "PR";
    QTest::newRow("a press a millisecond after the release is a new press")
        << true << "press 65 @10 A; release 65 @500 A; press 65 @501 A"
        << "P+P";
    QTest::newRow("another key at the release's instant is a press")
        << true << "press 65 @10 A; release 65 @500 A; press 66 @500 A"
        << "P+P";
    QTest::newRow("another key's release in between is no pair")
        << true << "press 65 @10 A; release 65 @500 A; release 66 @500 A; press 65 @500 A"
        << "P++P";
    QTest::newRow("a keystroke sent again by the screen reader's bridge is a press")
        << true << "press 65 @10 A; release 65 @0 A; press 65 @0 A"
        << "P+P";
    QTest::newRow("where the platform does not pair, the same instant is a press")
        << false << "press 65 @10 A; release 65 @500 A; press 65 @500 A"
        << "P+P";
    QTest::newRow("held while the focus moves: repeats and releases stay with the press's control")
        << true
        << "press 65 @10 A; release 65 @500 B; press 65 @500 B; release 65 @530 B; repeat 65 @530 B; release "
           "65 @900 B"
        << "P-r-r-";
    QTest::newRow("a new press on the new control is its own")
        << true << "press 65 @10 A; release 65 @100 B; press 65 @300 B; release 65 @400 B"
        << "P-P+";
    QTest::newRow("another key pressed after the move goes on")
        << true << "press 65 @10 A; press 66 @20 B; release 66 @30 B; release 65 @40 B"
        << "PP+-";
}

void KeyRepeatTest::heldKeys()
{
    QFETCH(bool, pairs);
    QFETCH(QString, steps);
    QFETCH(QString, seen);

    QObject a, b;
    KeyRepeat keyRepeat(pairs);
    QString told;
    for (const QString& step : steps.split(QLatin1Char(';'))) {
        const QStringList word = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(word.size() == 4, qPrintable(step));
        const bool release = word[0] == QLatin1String("release");
        const quint32 scanCode = word[1].toUInt();
        QKeyEvent key(release ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                      scanCode, 0, 0, QStringLiteral(" "), word[0] == QLatin1String("repeat"));
        key.setTimestamp(word[2].mid(1).toULongLong());
        QSpontaneKeyEvent::setSpontaneous(&key);
        const QObject* focus = word[3] == QLatin1String("A") ? &a : &b;
        if (release) {
            keyRepeat.released(key);
            told += keyRepeat.reaches(key, focus) ? u'+' : u'-';
        } else {
            const bool repeat = keyRepeat.pressed(key, focus) == Keystroke::Repeat;
            const QChar letter = repeat ? u'R' : u'P';
            told += keyRepeat.reaches(key, focus) ? letter : letter.toLower();
        }
    }
    QCOMPARE(told, seen);
}

QTEST_GUILESS_MAIN(KeyRepeatTest)
#include "KeyRepeatTest.moc"
