// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StandardWindow.h"

#include "app/Edition.h"
#include "app/FormDesign.h"

StandardWindow::StandardWindow(const Edition& edition, WindowView& view)
    : view_(view), width_(windowWidth), height_(edition.startHeight)
{
}

void StandardWindow::setCaption(std::string_view text)
{
    caption_ = text;
    view_.showCaption(caption_);
}

void StandardWindow::setOuterWidth(int twips)
{
    width_ = twips;
    // The view takes both sides at once: after resized(5000, 4000), setOuterWidth(6000) shows 6000
    // by 4000.
    view_.showOuterSize(width_, height_);
}

void StandardWindow::setOuterHeight(int twips)
{
    height_ = twips;
    view_.showOuterSize(width_, height_);
}

void StandardWindow::resized(int widthTwips, int heightTwips)
{
    // Stored without calling the view, since the toolkit already has this size; the next setter
    // sends the side it leaves alone from here.
    width_ = widthTwips;
    height_ = heightTwips;
}
