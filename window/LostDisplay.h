// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

struct xcb_connection_t;

// The display's end, said once. Where the X server goes away, Qt and the X library under
// it each notice in their own way, each say so and end the process through exit(), whose
// teardown of libraries still in use may make the other say more; and what Qt was asking
// of the server as it went (a keyboard's new keymap) fails with words of its own. Whichever
// notices first, and whatever is said once the connection has broken, becomes the one line
// of Qt's, and the process ends with status 1 at once. Where the server runs on, it was
// not the server's end but another program's close of the connection (xkill), and the line
// says so: the server's process, known from the connection's socket, is still there. Qt
// notices when it next reads from the display, which a long stream of input that it has
// already read (a flood of clicks) holds back; so each input event looks at the
// connection meanwhile.
class LostDisplay : public QObject {
public:
    LostDisplay();
    ~LostDisplay() override;
    LostDisplay(const LostDisplay&) = delete;
    LostDisplay& operator=(const LostDisplay&) = delete;

    // The error code of a message of Qt's that tells the connection's end, or 0.
    static int brokenWith(const QString& message);
    // The line said for that end; `serverRunsOn` where another program closed it.
    static QString lineFor(int code, bool serverRunsOn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    [[noreturn]] static void end(int code);

    static inline QtMessageHandler previous_ = nullptr;
    static inline xcb_connection_t* connection_ = nullptr; // where the display is X
    static inline qint64 server_ = 0;                      // the X server's process, where it can be known
};
