// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/KeyRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <utility>

namespace {
// Straight from the platform, with its instant: not a keystroke that Qt's bridge to
// screen readers sends again once a screen reader has let it pass, which has none.
bool fromThePlatform(const QKeyEvent& key)
{
    return key.spontaneous() && key.timestamp() != 0;
}
} // namespace

KeyRepeat::KeyRepeat() : KeyRepeat(QGuiApplication::platformName() == QLatin1String("xcb"))
{
}

KeyRepeat::KeyRepeat(bool pairs) : pairs_(pairs)
{
}

// The scan code names the key whatever Shift makes of it; events made by a program
// may have none.
quint32 KeyRepeat::keyOf(const QKeyEvent& key)
{
    return key.nativeScanCode() != 0 ? key.nativeScanCode() : static_cast<quint32>(key.key()) | 0x80000000u;
}

Keystroke KeyRepeat::pressed(const QKeyEvent& key, const QObject* focus)
{
    // No hand lets a key go and presses it again within the same millisecond.
    const bool pairedWithRelease = std::exchange(justReleased_, false) && fromThePlatform(key) &&
                                   key.nativeScanCode() == releasedKey_ && key.timestamp() == releasedAt_;
    if (key.isAutoRepeat() || pairedWithRelease)
        return Keystroke::Repeat;
    pressedOn_.insert(keyOf(key), focus);
    return Keystroke::Press;
}

void KeyRepeat::released(const QKeyEvent& key)
{
    justReleased_ = pairs_ && fromThePlatform(key);
    releasedKey_ = key.nativeScanCode();
    releasedAt_ = key.timestamp();
}

// A release cannot yet tell whether a press at its instant follows: it is the press's
// control's either way.
bool KeyRepeat::reaches(const QKeyEvent& key, const QObject* focus) const
{
    const auto press = pressedOn_.constFind(keyOf(key));
    return press == pressedOn_.constEnd() || press.value() == focus;
}
