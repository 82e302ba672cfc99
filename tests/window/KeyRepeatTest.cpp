// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/KeyRepeat.h"

#include <QKeyEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#ifdef Q_OS_LINUX
#include <xcb/xproto.h>
#endif

// Key events as the platform gives them, one step a line of the table:
//   "press K @T F"   a press of scan code K at instant T while control F has the focus
//   "repeat K @T F"  the same, marked as a repeat by Qt
//   "release K @T F" a release
// An instant of 0 is a keystroke that Qt's bridge to screen readers sends again. On X:
//   "xpress K @T", "xrelease K @T"  what the X server sends, as Qt reads it
//   "copy N F"  Qt's key event of the N-th of those, as the bridge hands it on later:
//               without its instant, while control F has the focus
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
#ifdef Q_OS_LINUX
    // Under a screen reader, with its copies late; X repeats every 40 ms here.
    QTest::newRow("a screen reader's copies of a held key: a press and its repeats")
        << true
        << "xpress 65 @10; copy 1 A; xrelease 65 @500; copy 2 A; xpress 65 @500; copy 3 A; xrelease 65 @540; "
           "xpress 65 @540; xrelease 65 @900; copy 4 A; copy 5 A; copy 6 A"
        << "P+R+R+";
    QTest::newRow("a screen reader's copies, held while the focus moves: the press's control's")
        << true
        << "xpress 65 @10; xrelease 65 @500; xpress 65 @500; xrelease 65 @900; copy 1 A; copy 2 B; copy 3 B; "
           "copy 4 B"
        << "P-r-";
    QTest::newRow("a second press made while the copies are held back is a press")
        << true << "xpress 65 @10; xrelease 65 @100; xpress 65 @250; copy 1 A; copy 2 A; copy 3 A"
        << "P+P";
    QTest::newRow("keystrokes the screen reader keeps change nothing")
        << true
        << "xpress 66 @2; xrelease 66 @3; xpress 65 @5; xrelease 65 @6; xpress 65 @10; xrelease 65 @500; "
           "xpress 65 @500; copy 5 A; copy 6 A; copy 7 A"
        << "P+R";
    QTest::newRow("another key's release between a release and a press at one instant: no repeat")
        << true
        << "xpress 65 @10; xrelease 65 @500; xrelease 66 @500; xpress 65 @500; copy 1 A; copy 2 A; copy 4 A"
        << "P+P";
#endif
}

void KeyRepeatTest::heldKeys()
{
    QFETCH(bool, pairs);
    QFETCH(QString, steps);
    QFETCH(QString, seen);

    QObject a, b;
    KeyRepeat keyRepeat(pairs);
    QString told;
    // What the X server sent: press or release, key, and its state once Qt has read it.
    struct Sent {
        bool release;
        quint32 key;
        quint32 state;
    };
    QList<Sent> sent;
    for (const QString& step : steps.split(QLatin1Char(';'))) {
        const QStringList word = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(word.size() == 3 || word.size() == 4, qPrintable(step));
        if (word[0].startsWith(u'x')) {
#ifdef Q_OS_LINUX
            xcb_key_press_event_t x{};
            x.response_type = word[0] == QLatin1String("xpress") ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
            x.detail = static_cast<xcb_keycode_t>(word[1].toUInt());
            x.time = word[2].mid(1).toUInt();
            keyRepeat.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &x, nullptr);
            sent.append({x.response_type == XCB_KEY_RELEASE, x.detail, x.state});
#endif
            continue;
        }
        const bool copy = word[0] == QLatin1String("copy");
        const Sent of = copy ? sent.value(word[1].toInt() - 1) : Sent{};
        const bool release = copy ? of.release : word[0] == QLatin1String("release");
        const quint32 scanCode = copy ? of.key : word[1].toUInt();
        QKeyEvent key(release ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                      scanCode, 0, of.state, QStringLiteral(" "), word[0] == QLatin1String("repeat"));
        if (!copy) {
            key.setTimestamp(word[2].mid(1).toULongLong());
            QSpontaneKeyEvent::setSpontaneous(&key);
        }
        const QObject* focus = word.constLast() == QLatin1String("A") ? &a : &b;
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
