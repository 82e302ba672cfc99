// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The window as a toolkit shows it: each call shows on the toolkit's own window what
// StandardWindow has just decided. Outer sizes are in twips, frame included.
class WindowView {
public:
    virtual ~WindowView() = default;

    virtual void showCaption(std::string_view text) = 0;
    virtual void showOuterSize(int widthTwips, int heightTwips) = 0;
};
