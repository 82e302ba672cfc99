// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Toolkit.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRegion>

class QPaintEvent;
class QWidget;

// The window's retained drawing: an image in device pixels that keeps what is drawn
// until it is drawn over, whatever the window's size, and from which the window
// repaints itself. Every point is turned into a device pixel by one rounding rule, so
// fills and outlines on the same corners line up at any device pixel ratio.
//
// What is drawn is shown once the handler that drew it has returned, and only where the
// picture then differs from what the window shows. A reset wipes the whole board and
// draws it again, mostly as it was; and a button repaints itself at once when clicked,
// taking along whatever else waits to be painted. Under a flood of clicks on the
// disk-count buttons each click would repaint the whole board, and the window would
// fall seconds behind the clicks.
//
// A paint may come before that comparison: a window grown or uncovered is painted at
// once, and a program behind its input handles that in one go with the input around it.
// What it puts on the screen of the drawing is then repainted whatever the comparison
// finds, since the picture compared with does not have it: a reset that puts the board
// back as that picture has it would otherwise leave the drawing on the screen.
class Surface : public QObject {
public:
    // `scale` is the program's own (app/Units.h): the board is drawn in device pixels at it,
    // as sharp as at 1 ×.
    explicit Surface(QWidget& window, double scale = 1) : window_(window), scale_(scale) {}

    // In device pixels (the image's own ratio is 1).
    const QImage& image() const { return image_; }

    // Horizontal and vertical lines only: the board has no other.
    void line(PointF from, PointF to, Colour colour);
    void outline(PointF corner1, PointF corner2, Colour colour);
    void filledBox(PointF corner1, PointF corner2, Colour colour);

    // Puts the exposed part of the image on the window.
    void paint(QPaintEvent* event);

protected:
    // Has the window repaint where the picture has changed since it was last shown.
    void customEvent(QEvent* event) override;

private:
    Colour background() const;
    void grow(const QRect& drawn);
    QRect deviceRect(PointF corner1, PointF corner2) const;
    void fill(const QRect& rect, Colour colour);
    void fillRows(const QRect& rect, QRgb pixel);

    QWidget& window_;
    double scale_;
    QImage image_;
    QImage shown_;       // the picture as the window was last told to show it
    QRegion changed_;    // where the image has been drawn on since, in device pixels
    QRect paintedAhead_; // where a paint has shown of that, in device pixels
    QRegion drawn_;      // where it may differ from the background, drawnOver_; elsewhere it is that
    QRgb drawnOver_{};   // the background of drawn_
};
