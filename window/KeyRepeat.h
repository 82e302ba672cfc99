// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Toolkit.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <optional>

class QKeyEvent;

// Tells a new press of a key from the keyboard repeating a key held down. Qt marks the
// repeats it knows of. On X a held key comes as a release and a press at the same
// instant, again and again: Qt looks for that press as it takes the release, and on a
// busy machine the press may not have arrived by then. The instant still tells it once
// the press comes.
//
// Under a screen reader the window gets Qt's copies of the keystrokes instead, late and
// without their instants: Qt's bridge holds each one back until the screen reader has
// let it pass. So on X each repeat is also told as it comes from the X server, in the
// server's order and with its instant, and marked in a bit of the key's state that X
// leaves unused, which Qt hands on to the key event and its copies: the mark travels
// with the keystroke however late it arrives, and whatever the screen reader keeps.
//
// A key held down also belongs to the control that took its press. Where the focus
// moves while it is held (the press that ends a demonstration gives it back to
// 自动演示), neither its repeats nor its releases are the new control's: a check box
// would take a repeat that Qt could not mark for a press, and the next release for its
// click.
class KeyRepeat : public QAbstractNativeEventFilter {
public:
    // Whether the platform repeats a key by a release and a press: X does.
    KeyRepeat();
    explicit KeyRepeat(bool pairs);

    // The X server's own key events, as Qt reads them, before any key event is made of
    // them: install it on the application. Nothing is taken from Qt.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Every key event the window sees, in the order they come, with the control that
    // has the focus as it comes.
    Keystroke pressed(const QKeyEvent& key, const QObject* focus);
    void released(const QKeyEvent& key);
    // Whether the key event just told goes on to the control that has the focus.
    bool reaches(const QKeyEvent& key, const QObject* focus) const;

private:
    static quint32 keyOf(const QKeyEvent& key);

    bool pairs_;                                        // the platform repeats a key by a release and a press
    bool justReleased_ = false;                         // the last key event was a release from the platform
    quint32 releasedKey_ = 0;                           // its key, by the scan code
    quint64 releasedAt_ = 0;                            // its instant, in the platform's milliseconds
    QHash<quint32, QPointer<const QObject>> pressedOn_; // each key's last press, by keyOf

    std::optional<quint32> sentKey_; // the key of the X server's last keystroke, if a release
    quint32 sentReleasedAt_ = 0;     // that release's instant, in the server's milliseconds
};
