/*
 * Scrolls, paints and selects by whole rows: the vertical scroll bar's value is the index of the
 * top row, and painting and clicks convert between rows and pixels through it, lineHeight() and
 * margin. A change in the number of lines, the viewport's height or the font must be followed by
 * updateScrollRange(), or the bar no longer matches the rows. Keys and mouse presses both end in
 * select(), which scrolls just far enough to show the chosen row.
 */
#include "app/LogList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {
constexpr int margin = 2; // between the frame and the text
} // namespace

LogList::LogList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
}

int LogList::lineHeight() const
{
    return fontMetrics().lineSpacing() + 4; // as roomy as a list box row
}

int LogList::visibleLines() const
{
    // Counts whole rows only, but at least 1, so that a page key still moves in a viewport too
    // short for one row.
    return std::max(1, (viewport()->height() - margin) / lineHeight());
}

void LogList::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(visibleLines());
    // With 100 lines and 10 visible, the top row runs from 0 to 90; a list that fits gets 0 to 0.
    bar->setRange(0, std::max(0, count() - visibleLines()));
}

void LogList::addItem(const QString& text)
{
    lines_.push_back(text);
    updateScrollRange();
    const int row = count() - 1;
    const int first = verticalScrollBar()->value();
    // One row more than fits whole, since part of it may show at the bottom edge.
    if (row >= first && row < first + visibleLines() + 1)
        viewport()->update(0, margin + (row - first) * lineHeight(), viewport()->width(), lineHeight());
}

void LogList::clear()
{
    lines_.clear();
    lines_.shrink_to_fit();
    // With -1 as the current row, the next Down selects row 0.
    current_ = -1;
    updateScrollRange();
    viewport()->update();
}

void LogList::select(int row)
{
    if (count() == 0)
        return;
    // Key handling passes rows out of range: Up from row 0 asks for -1 and stays at 0.
    current_ = std::clamp(row, 0, count() - 1);
    QScrollBar* bar = verticalScrollBar();
    // With 10 rows visible from row 0, selecting row 12 puts row 3 on top and 12 last.
    if (current_ < bar->value())
        bar->setValue(current_);
    else if (current_ >= bar->value() + visibleLines())
        bar->setValue(current_ - visibleLines() + 1);
    viewport()->update();
}

void LogList::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    const int h = lineHeight();
    const int first = verticalScrollBar()->value() + std::max(0, (event->rect().top() - margin) / h);
    // An empty list gives -1 here, so the loop paints nothing.
    const int last =
        std::min(count() - 1, verticalScrollBar()->value() + (event->rect().bottom() - margin) / h);
    const QPalette& pal = palette();
    for (int row = first; row <= last; ++row) {
        const QRect line(0, margin + (row - verticalScrollBar()->value()) * h, viewport()->width(), h);
        const bool selected = row == current_;
        if (selected)
            p.fillRect(line,
                       pal.brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(line.adjusted(margin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   lines_[static_cast<std::size_t>(row)]);
    }
}

void LogList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void LogList::mousePressEvent(QMouseEvent* event)
{
    const int row = verticalScrollBar()->value() + (event->position().toPoint().y() - margin) / lineHeight();
    // A press below the last line leaves the selection as it was.
    if (row < count())
        select(row);
}

// The keys a list box answers; any other key goes on to the window.
void LogList::keyPressEvent(QKeyEvent* event)
{
    const int page = visibleLines();
    switch (event->key()) {
    case Qt::Key_Up:
        return select(current_ - 1);
    case Qt::Key_Down:
        return select(current_ + 1);
    case Qt::Key_PageUp:
        return select(current_ - page);
    case Qt::Key_PageDown:
        return select(current_ + page);
    case Qt::Key_Home:
        return select(0);
    case Qt::Key_End:
        return select(count() - 1);
    default:
        event->ignore();
    }
}

void LogList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Another font changes lineHeight(), and so how many rows fit.
    if (event->type() == QEvent::FontChange)
        updateScrollRange();
}
