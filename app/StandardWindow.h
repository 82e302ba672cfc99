// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowView.h"

#include <string>
#include <string_view>

struct Edition;

// The window itself as the behaviour sees it, the same under every toolkit: its caption
// and its outer size in twips, frame included. Every change is shown at once through the
// toolkit's WindowView; the toolkit reports back a size the user or the desktop gave it.
class StandardWindow {
public:
    // The window at the design's size, shown once the program sets it.
    StandardWindow(const Edition& edition, WindowView& view);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view text);

    int outerWidth() const { return width_; }
    int outerHeight() const { return height_; }
    // Setting one side keeps the other as the program last set it, or as the user has
    // resized it since. Setting a side shows the size even where it is unchanged, so that
    // the toolkit applies it again over what the desktop made of it.
    void setOuterWidth(int twips);
    void setOuterHeight(int twips);

    // The window resized by the user or the desktop, as the toolkit reports it.
    void resized(int widthTwips, int heightTwips);

private:
    WindowView& view_;
    std::string caption_;
    int width_;
    int height_;
};
