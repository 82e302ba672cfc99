// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/KeyRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <utility>

#ifdef Q_OS_LINUX
#include <xcb/xproto.h>
#endif

namespace {
// Straight from the platform, with its instant: not a keystroke that Qt's bridge to
// screen readers sends again once a screen reader has let it pass, which has none.
bool fromThePlatform(const QKeyEvent& key)
{
    return key.spontaneous() && key.timestamp() != 0;
}

// The bit of an X key event's state that marks a repeat: the core protocol's keys and
// buttons take the low 13 bits and XKB's group the next two.
constexpr quint32 repeatMark = 0x8000;
} // namespace

KeyRepeat::KeyRepeat() : KeyRepeat(QGuiApplication::platformName() == QLatin1String("xcb"))
{
}

KeyRepeat::KeyRepeat(bool pairs) : pairs_(pairs)
{
}

bool KeyRepeat::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
#ifdef Q_OS_LINUX
    if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Written into Qt's own buffer of the event, which Qt reads the key event's state from
    // after its filters: no other way carries the mark to a screen reader's late copy of
    // the keystroke, which has no instant. KeyRepeatOnXTest fails where a Qt release
    // reads the state first or filters a copy.
    auto* key = static_cast<xcb_key_press_event_t*>(message);
    // A release and a press of the key at one instant are the keyboard repeating it.
    if (type == XCB_KEY_PRESS) {
        if (sentKey_ == key->detail && sentReleasedAt_ == key->time)
            key->state |= repeatMark;
        sentKey_.reset();
    } else {
        sentKey_ = key->detail;
        sentReleasedAt_ = key->time;
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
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
    const bool marked = pairs_ && (key.nativeModifiers() & repeatMark) != 0;
    if (key.isAutoRepeat() || marked || pairedWithRelease)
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
