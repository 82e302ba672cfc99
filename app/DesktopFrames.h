// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

// How much of a window's outer height the desktops' frames take, title bar and borders,
// in screen pixels at 1 ×, as seen on Debian 12. The window is sized for any frame; these
// are the ones it has to be ready for without being told.
namespace desktopFrame {
// GNOME on Wayland: Qt draws the frame itself, a title bar of 30 and a border of 3.
inline constexpr int qtOnWayland = 33;
// mutter as an X window manager.
inline constexpr int mutterOnX = 37;
// kwin_x11.
inline constexpr int kwinOnX = 41;
// KWin on Wayland: Breeze's title bar, drawn by KWin itself, which does not tell the
// program how thick it is; the same at any enlargement.
inline constexpr int kwinOnWayland = 37;

inline constexpr int thickest = std::max({qtOnWayland, mutterOnX, kwinOnX, kwinOnWayland});
} // namespace desktopFrame
