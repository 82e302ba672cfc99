// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <optional>

// The size of the area that the X display named by DISPLAY leaves to windows on its
// screen, in the screen's own pixels: the screen less what the desktop keeps for its
// panels (_NET_WORKAREA), as Qt takes it for its screen's available area. Read through a
// connection of its own, before the application is made; none where no display answers.
std::optional<QSize> xWorkArea();
