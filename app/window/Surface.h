// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Toolkit.h"

#include <QImage>
#include <QRect>

class QPaintEvent;
class QWidget;

// The window's retained drawing: an image in device pixels that keeps what is drawn
// until it is drawn over, whatever the window's size, and from which the window
// repaints itself. Every point is
// turned into a device pixel by one rounding rule, so fills and outlines on the same
// corners line up at any device pixel ratio.
class Surface {
public:
    explicit Surface(QWidget& window) : window_(window) {}

    // In device pixels (the image's own ratio is 1).
    const QImage& image() const { return image_; }

    // Horizontal and vertical lines only: the board has no other.
    void line(PointF from, PointF to, Colour colour);
    void outline(PointF corner1, PointF corner2, Colour colour);
    void filledBox(PointF corner1, PointF corner2, Colour colour);

    // Puts the exposed part of the image on the window.
    void paint(QPaintEvent* event);

private:
    Colour background() const;
    void grow(const QRect& drawn);
    QRect deviceRect(PointF corner1, PointF corner2) const;
    void fill(const QRect& rect, Colour colour);

    QWidget& window_;
    QImage image_;
};
