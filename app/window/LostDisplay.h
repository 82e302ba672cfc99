// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The display's end, said once. Where the X server goes away, Qt and the X library under
// it each notice in their own way, each say so and end the process through exit(), whose
// teardown of libraries still in use may make the other say more. Whichever notices
// first, its word becomes the one line of Qt's, and the process ends with status 1 at
// once. Qt notices when it next reads from the display, which a long stream of input
// that it has already read (a flood of clicks) holds back; so while input keeps the
// program from its event loop, it lets Qt read again every so often.
class LostDisplay : public QObject {
public:
    LostDisplay();
    ~LostDisplay() override;
    LostDisplay(const LostDisplay&) = delete;
    LostDisplay& operator=(const LostDisplay&) = delete;

    // The line said for a message of Qt's that tells the display's end, or none.
    static QString lineFor(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static inline QtMessageHandler previous_ = nullptr;
    bool marked_ = false; // a mark is posted: the event loop has not come round since
    QElapsedTimer since_; // how long input has held it back
};
