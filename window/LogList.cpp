// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/LogList.h"

#include "window/AccessibleWidgets.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {
// Between the frame and the text, on the left; on the right a line's advance already
// leaves its last glyph's own bearing.
constexpr int textMargin = 1;

// The list's frame, painted once more above the view and the scroll bars. At a
// fractional device pixel ratio (1.5 ×) the style draws the bottom line on the device
// row where the view ends, and the view, painted after the frame, covers it.
class FrameOnTop : public QWidget {
public:
    FrameOnTop(QWidget* list, std::function<void(QPainter&)> paintFrame)
        : QWidget(list), paintFrame_(std::move(paintFrame))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFrame_(painter);
    }

private:
    std::function<void(QPainter&)> paintFrame_;
};
} // namespace

LogList::LogList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The scroll area's own bar would take its width from the view; the one over the view
    // follows it both ways.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus); // the design's tab order has no stop here
    scrollBar_->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, scrollBar_, &QScrollBar::setValue);
    connect(scrollBar_, &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(scrollBar_, &QScrollBar::sliderReleased, this, &LogList::showScrollBarWhenDue);
    frameOnTop_ = new FrameOnTop(this, [this](QPainter& painter) { drawFrame(&painter); });
    frameOnTop_->raise();
}

int LogList::rowHeight() const
{
    return std::max(1, rowHeight_ > 0 ? rowHeight_ : fontMetrics().height());
}

void LogList::setRowHeight(int pixels)
{
    rowHeight_ = pixels;
    updateScrollRanges();
    viewport()->update();
}

int LogList::wholeRows() const
{
    return std::max(1, viewport()->height() / rowHeight());
}

QRect LogList::rowRect(int row) const
{
    return QRect(-horizontalScrollBar()->value(), (row - verticalScrollBar()->value()) * rowHeight(),
                 std::max(viewport()->width(), widest_ + textMargin), rowHeight());
}

// Steps are set only when they change: setting one repaints the scroll bar.
void LogList::updateScrollRanges()
{
    const auto setSteps = [](QScrollBar* bar, int single, int page) {
        if (bar->singleStep() != single)
            bar->setSingleStep(single);
        if (bar->pageStep() != page)
            bar->setPageStep(page);
    };
    QScrollBar* h = horizontalScrollBar();
    setSteps(h, std::max(1, fontMetrics().averageCharWidth()), viewport()->width());
    h->setRange(0, std::max(0, widest_ + textMargin - viewport()->width()));
    // A list that shows its last line goes on showing it, also when a horizontal bar that
    // appears takes rows from the view.
    QScrollBar* v = verticalScrollBar();
    const bool atEnd = v->value() >= v->maximum();
    const int top = v->value();
    setSteps(v, 1, wholeRows());
    setSteps(scrollBar_, 1, wholeRows());
    {
        // Each change of the range would have the scroll area lay its bars out anew,
        // repainting the horizontal one, which the vertical range does not move.
        const QSignalBlocker quiet(v);
        v->setRange(0, std::max(0, count() - wholeRows()));
    }
    if (v->value() != top)
        viewport()->update(); // held in the new range while quiet
    scrollBar_->setRange(0, v->maximum());
    scrollBar_->setValue(v->value());
    if (atEnd)
        v->setValue(v->maximum());
    placeScrollBar();
    showScrollBarWhenDue();
}

// Along the view's right edge, as tall as the view.
void LogList::placeScrollBar()
{
    const QRect view = viewport()->geometry();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
    const QRect place(view.right() + 1 - extent, view.top(), extent, view.height());
    if (scrollBar_->geometry() != place)
        scrollBar_->setGeometry(place);
}

void LogList::showScrollBarWhenDue()
{
    const bool edgeFree = widest_ + textMargin <= viewport()->width() - scrollBar_->width();
    const bool due =
        verticalScrollBar()->maximum() > 0 && (edgeFree || pointerOn_ || scrollBar_->isSliderDown());
    if (scrollBar_->isVisibleTo(this) != due)
        scrollBar_->setVisible(due);
}

void LogList::addItem(const QString& text)
{
    lines_.push_back(text);
    const int width = fontMetrics().horizontalAdvance(text);
    const bool wider = width > widest_;
    widest_ = std::max(widest_, width);
    updateScrollRanges(); // follows the new line while the last one was in view
    const int row = count() - 1;
    // A scroll has painted what it uncovered, but of the new row only what lay below the
    // last whole row: the rest of it came up from there, blank.
    if (wider)
        viewport()->update();
    else
        viewport()->update(rowRect(row) & viewport()->rect());
    if (QAccessible::isActive())
        announceLineAdded(this, row);
}

void LogList::clear()
{
    // Already empty, nothing selected, at the top: nothing to wipe, so that a flood of
    // resets repaints no list.
    if (lines_.empty() && current_ < 0 && verticalScrollBar()->value() == 0 &&
        horizontalScrollBar()->value() == 0)
        return;
    if (QAccessible::isActive())
        announceLinesCleared(this);
    lines_.clear();
    lines_.shrink_to_fit();
    widest_ = 0;
    const bool hadSelection = current_ >= 0;
    current_ = -1;
    updateScrollRanges();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    if (hadSelection)
        emit currentRowChanged(-1);
}

void LogList::setCurrentRow(int row)
{
    if (count() == 0)
        return;
    row = std::clamp(row, 0, count() - 1);
    QScrollBar* v = verticalScrollBar();
    if (row < v->value())
        v->setValue(row);
    else if (row >= v->value() + wholeRows())
        v->setValue(row - wholeRows() + 1);
    if (row == current_)
        return;
    current_ = row;
    viewport()->update();
    announceCurrent();
    emit currentRowChanged(row);
}

void LogList::announceCurrent() const
{
    if (QAccessible::isActive() && current_ >= 0)
        announceSelection(this, current_, hasFocus());
}

void LogList::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    const int h = rowHeight();
    const int top = verticalScrollBar()->value();
    const int first = top + std::max(0, event->rect().top() / h);
    const int last = std::min(count() - 1, top + event->rect().bottom() / h);
    const QPalette& pal = palette();
    for (int row = first; row <= last; ++row) {
        const QRect line = rowRect(row);
        const bool selected = row == current_;
        if (selected)
            p.fillRect(line.united(QRect(0, line.y(), viewport()->width(), h)),
                       pal.brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(line.adjusted(textMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   lines_[static_cast<std::size_t>(row)]);
    }
}

// Qt's own repaints the whole view at every step; what stays in view is moved instead, on
// the X server too, and only the rows or columns it uncovers are painted. The part under
// the vertical bar, where it shows, is painted again, the bar lying over it.
void LogList::scrollContentsBy(int dx, int dy)
{
    QRect moved = viewport()->rect();
    if (scrollBar_->isVisibleTo(this)) {
        moved.setRight(scrollBar_->x() - viewport()->x() - 1);
        viewport()->update(QRect(moved.right() + 1, 0, viewport()->width(), viewport()->height()));
    }
    viewport()->scroll(dx, dy * rowHeight(), moved);
}

// What the frame drawn above the view covers of it: nothing at a whole device pixel ratio,
// so that Qt may move the view's picture when it scrolls; at a fractional one the frame's
// device row that the view's last row shares.
void LogList::maskFrameOnTop()
{
    const qreal ratio = devicePixelRatioF();
    const int shared = ratio == std::floor(ratio) ? 0 : 1;
    const QRegion mask = QRegion(rect()) - QRegion(viewport()->geometry().adjusted(0, 0, -shared, -shared));
    if (frameOnTop_->mask() != mask)
        frameOnTop_->setMask(mask);
}

bool LogList::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        maskFrameOnTop(); // the device pixel ratio may have changed
    return QAbstractScrollArea::event(event);
}

void LogList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    frameOnTop_->setGeometry(rect());
    maskFrameOnTop();
    updateScrollRanges();
}

void LogList::mousePressEvent(QMouseEvent* event)
{
    const int row = verticalScrollBar()->value() + event->position().toPoint().y() / rowHeight();
    if (row < count())
        setCurrentRow(row);
}

void LogList::enterEvent(QEnterEvent* event)
{
    QAbstractScrollArea::enterEvent(event);
    pointerOn_ = true;
    showScrollBarWhenDue();
}

void LogList::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    pointerOn_ = false;
    showScrollBarWhenDue();
}

void LogList::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    announceCurrent();
}

// The keys a list box answers; any other key goes on to the window.
void LogList::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        if (current_ >= 0)
            QGuiApplication::clipboard()->setText(line(current_));
        return;
    }
    const int page = wholeRows();
    QScrollBar* h = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        return setCurrentRow(current_ - 1);
    case Qt::Key_Down:
        return setCurrentRow(current_ + 1);
    case Qt::Key_PageUp:
        return setCurrentRow(current_ - page);
    case Qt::Key_PageDown:
        return setCurrentRow(current_ + page);
    case Qt::Key_Home:
        return setCurrentRow(0);
    case Qt::Key_End:
        return setCurrentRow(count() - 1);
    case Qt::Key_Left:
        return h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    case Qt::Key_Right:
        return h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    default:
        event->ignore();
    }
}

void LogList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        widest_ = 0;
        for (const QString& text : lines_)
            widest_ = std::max(widest_, fontMetrics().horizontalAdvance(text));
        updateScrollRanges();
    }
}
