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

KeyRepeat::KeyRepeat() : pairs_(QGuiApplication::platformName() == QLatin1String("xcb"))
{
}

Keystroke KeyRepeat::pressed(const QKeyEvent& key)
{
    // No hand lets a key go and presses it again within the same millisecond.
    const bool pairedWithRelease = std::exchange(justReleased_, false) && fromThePlatform(key) &&
                                   key.nativeScanCode() == releasedKey_ && key.timestamp() == releasedAt_;
    return key.isAutoRepeat() || pairedWithRelease ? Keystroke::Repeat : Keystroke::Press;
}

void KeyRepeat::released(const QKeyEvent& key)
{
    justReleased_ = pairs_ && fromThePlatform(key);
    releasedKey_ = key.nativeScanCode();
    releasedAt_ = key.timestamp();
}
