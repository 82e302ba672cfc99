// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Toolkit.h"

#include <QtGlobal>

class QKeyEvent;

// Tells a new press of a key from the keyboard repeating a key held down. Qt marks the
// repeats it knows of. On X a held key comes as a release and a press at the same
// instant, again and again: Qt looks for that press as it takes the release, and on a
// busy machine the press may not have arrived by then. The instant still tells it once
// the press comes.
class KeyRepeat {
public:
    KeyRepeat();

    // Every key event the window sees, in the order they come.
    Keystroke pressed(const QKeyEvent& key);
    void released(const QKeyEvent& key);

private:
    bool pairs_;                // the platform repeats a key by a release and a press
    bool justReleased_ = false; // the last key event was a release from the platform
    quint32 releasedKey_ = 0;   // its key, by the scan code
    quint64 releasedAt_ = 0;    // its instant, in the platform's milliseconds
};
