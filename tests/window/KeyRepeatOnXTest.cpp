// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mark of a repeat that KeyRepeat writes into the X server's key event, as Qt's X
// platform reads it, must reach the key event Qt makes of it: a screen reader's late copy
// of the keystroke knows it for a repeat by nothing else. Qt's platform gives the event
// to the filter before it reads the state; should a Qt release read it before, or copy
// the event first, this fails. Run in an X server of its own: the test starts one, then
// itself again in it.
#include "XServer.h"
#include "window/KeyRepeat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// The key events the window is given, as Qt makes them.
class KeyRecorder : public QWidget {
public:
    std::vector<std::unique_ptr<QKeyEvent>> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.emplace_back(event->clone()); }
    void keyReleaseEvent(QKeyEvent* event) override { keys.emplace_back(event->clone()); }
};

// An X key event sent to the window through Qt's own connection, as the server would
// send it: the keyboard's repeat is a release and a press of the key at one instant.
void sendKey(xcb_connection_t* connection, xcb_window_t window, quint8 type, quint32 time)
{
    xcb_key_press_event_t key;
    std::memset(&key, 0, sizeof key);
    key.response_type = type;
    key.detail = 65; // space, in the X server's default map
    key.time = time;
    key.root = window;
    key.event = window;
    key.same_screen = 1;
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
    xcb_flush(connection);
}
} // namespace

class KeyRepeatOnXTest : public QObject {
    Q_OBJECT

private slots:
    void repeatMarkReachesTheKeyEvent();
};

void KeyRepeatOnXTest::repeatMarkReachesTheKeyEvent()
{
    KeyRepeat repeat;
    qApp->installNativeEventFilter(&repeat);
    KeyRecorder window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    sendKey(x11->connection(), id, XCB_KEY_PRESS, 1000);
    sendKey(x11->connection(), id, XCB_KEY_RELEASE, 1500);
    sendKey(x11->connection(), id, XCB_KEY_PRESS, 1500);
    QTRY_COMPARE(window.keys.size(), std::size_t(3));
    qApp->removeNativeEventFilter(&repeat);

    // What a screen reader's bridge hands on later: a copy with no instant, not from the
    // platform. Only the mark in its state tells the repeat.
    const auto lateCopy = [](const QKeyEvent& key) {
        return QKeyEvent(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                         key.nativeModifiers(), key.text());
    };
    KeyRepeat underScreenReader(true);
    QCOMPARE(underScreenReader.pressed(lateCopy(*window.keys[0]), &window), Keystroke::Press);
    underScreenReader.released(lateCopy(*window.keys[1]));
    QCOMPARE(underScreenReader.pressed(lateCopy(*window.keys[2]), &window), Keystroke::Repeat);
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--in-x") == 0) {
        QApplication app(argc, argv);
        KeyRepeatOnXTest test;
        const int failed = QTest::qExec(&test, 1, argv);
        // Ended at once, as the programs end: Qt's X platform leaves libdbus's memory
        // behind at exit, which the sanitizers' build would count against this test.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(failed);
    }
    QCoreApplication core(argc, argv);
    const XServer x(QProcessEnvironment::systemEnvironment(), 20000);
    if (x.display().isEmpty()) {
        std::fprintf(stderr, "no X server: %s\n", qPrintable(x.error()));
        return 1;
    }
    QProcessEnvironment env = x.environment(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess self;
    self.setProcessEnvironment(env);
    self.setProcessChannelMode(QProcess::ForwardedChannels);
    self.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--in-x")});
    if (!self.waitForFinished(60000))
        return 1;
    return self.exitStatus() == QProcess::NormalExit ? self.exitCode() : 1;
}

#include "KeyRepeatOnXTest.moc"
