// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// Has a screen reader say words without moving the focus, and shows nothing: a
// child of no size that a screen reader sees as a notification. Qt 6.8 and later send
// the words as an announcement; Qt 6.4 has no such event, and a screen reader speaks a
// notification when it is shown.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    // Nothing happens while no screen reader listens or the window is hidden.
    void say(const QString& words);
    // The words said last: the notification's name.
    const QString& words() const { return words_; }

private:
    QString words_;
};
