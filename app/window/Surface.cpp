// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/Surface.h"

#include "app/Units.h"
#include "app/window/Convert.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// The same image, larger, the new part in `background`.
QImage grown(const QImage& image, const QSize& size, const QColor& background)
{
    QImage larger(size, QImage::Format_RGB32);
    larger.fill(background);
    if (!image.isNull()) {
        QPainter p(&larger);
        p.drawImage(0, 0, image);
    }
    return larger;
}
} // namespace

Colour Surface::background() const
{
    return fromQColor(window_.palette().color(QPalette::Window));
}

// The image holds what has been drawn in other colours than the background, whatever
// the window's size at the time: a window shrunk to a sliver still has the whole
// picture to show when it is large again. The window's own background stands for the
// rest.
void Surface::grow(const QRect& drawn)
{
    if (drawn.right() < 0 || drawn.bottom() < 0)
        return;
    const QSize wanted = QSize(drawn.right() + 1, drawn.bottom() + 1).expandedTo(image_.size());
    if (wanted == image_.size())
        return;
    if (image_.isNull()) {
        // A new image is all background: nothing of it needs a wipe.
        drawnOver_ = toQColor(background()).rgb();
        drawn_ = QRegion();
    }
    image_ = grown(image_, wanted, toQColor(background()));
}

QRect Surface::deviceRect(PointF a, PointF b) const
{
    const DeviceBox box = deviceBox(a.x, a.y, b.x, b.y, window_.devicePixelRatioF() * scale_);
    return QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
}

void Surface::fill(const QRect& rect, Colour colour)
{
    const bool wipe = colour == background();
    if (!wipe)
        grow(rect);
    const QRect clipped = rect & image_.rect();
    if (clipped.isEmpty())
        return;
    const QRgb pixel = toQColor(colour).rgb();
    if (const QRgb back = toQColor(background()).rgb(); back != drawnOver_) {
        // A new background: nothing is known to be it yet.
        drawnOver_ = back;
        drawn_ = image_.rect();
    }
    if (!wipe) {
        fillRows(clipped, pixel);
        drawn_ += clipped;
        return;
    }
    // Outside what has been drawn the image is the background already: a reset's wipe of
    // the whole surface touches only the board's few dozen boxes.
    const QRegion parts = drawn_ & clipped;
    for (const QRect& part : parts)
        fillRows(part, pixel);
    drawn_ -= clipped;
}

// Straight into the rows: a painter made for each box would cost more than its pixels.
void Surface::fillRows(const QRect& rect, QRgb pixel)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)) + rect.left(), rect.width(), pixel);
    if (changed_.isEmpty())
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    changed_ += rect;
}

void Surface::customEvent(QEvent*)
{
    const QRegion changed = std::exchange(changed_, QRegion()) & image_.rect();
    const QRect ahead = std::exchange(paintedAhead_, QRect());
    // Nothing shown yet: all that was drawn differs. The two images share their pixels
    // until the next drawing copies them, after the first picture.
    const bool first = shown_.isNull();
    if (first)
        shown_ = image_;
    else if (shown_.size() != image_.size())
        shown_ = grown(shown_, image_.size(), toQColor(background()));
    // The rows that differ, and how far along them; the window is told to show those.
    int top = -1, bottom = -1, left = image_.width(), right = -1;
    if (first && !changed.isEmpty()) {
        const QRect all = changed.boundingRect();
        top = all.top(), bottom = all.bottom(), left = all.left(), right = all.right();
    }
    for (const QRect& area : first ? QRegion() : changed) {
        const auto width = static_cast<std::size_t>(area.width());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(image_.constScanLine(y)) + area.left();
            auto* was = reinterpret_cast<QRgb*>(shown_.scanLine(y)) + area.left();
            if (std::memcmp(now, was, width * sizeof(QRgb)) == 0)
                continue;
            std::size_t first = 0, last = width - 1;
            while (now[first] == was[first])
                ++first;
            while (now[last] == was[last])
                --last;
            std::memcpy(was + first, now + first, (last - first + 1) * sizeof(QRgb));
            top = top < 0 ? y : std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, area.left() + static_cast<int>(first));
            right = std::max(right, area.left() + static_cast<int>(last));
        }
    }
    const qreal ratio = window_.devicePixelRatioF();
    // Apart, not as one rectangle: a button painted ahead lies far from the disks.
    for (const QRect& repaint : {top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)), ahead})
        if (!repaint.isEmpty())
            window_.update(
                QRectF(QPointF(repaint.topLeft()) / ratio, QSizeF(repaint.size()) / ratio).toAlignedRect());
}

void Surface::line(PointF from, PointF to, Colour colour)
{
    fill(deviceRect(from, to), colour);
}

void Surface::outline(PointF corner1, PointF corner2, Colour colour)
{
    const QRect r = deviceRect(corner1, corner2);
    fill(QRect(r.left(), r.top(), r.width(), 1), colour);
    fill(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    fill(QRect(r.left(), r.top(), 1, r.height()), colour);
    fill(QRect(r.right(), r.top(), 1, r.height()), colour);
}

void Surface::filledBox(PointF corner1, PointF corner2, Colour colour)
{
    fill(deviceRect(corner1, corner2), colour);
}

// The image is put on the screen pixel for pixel. Only the part exposed, and in bands:
// for a larger image Qt's raster engine starts a pool of threads, which costs more than
// the copy itself.
void Surface::paint(QPaintEvent* event)
{
    QPainter p(&window_);
    const qreal ratio = window_.devicePixelRatioF();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRectF shown(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio);
    const QRect exposed = shown.toAlignedRect() & image_.rect();
    if (!changed_.isEmpty())
        paintedAhead_ |= (changed_ & exposed).boundingRect();
    constexpr int band = 64; // rows
    for (int y = exposed.top(); y <= exposed.bottom(); y += band) {
        const QRect part(exposed.left(), y, exposed.width(), std::min(band, exposed.bottom() + 1 - y));
        p.drawImage(part.topLeft(), image_, part);
    }
}
