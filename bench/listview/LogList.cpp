// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/LogList.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <vector>

// The lines, only ever added at the end or all cleared.
class LogLines : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        return line(index.row());
    }

    const QString& line(int row) const { return lines_[static_cast<std::size_t>(row)]; }

    void append(const QString& text)
    {
        const int row = rowCount();
        beginInsertRows({}, row, row);
        lines_.push_back(text);
        endInsertRows();
    }

    void clear()
    {
        beginResetModel();
        lines_.clear();
        lines_.shrink_to_fit();
        endResetModel();
    }

private:
    std::vector<QString> lines_;
};

LogList::LogList(QWidget* parent) : QListView(parent), lines_(new LogLines(this))
{
    setUniformItemSizes(true);
    setModel(lines_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone); // a wide line scrolls sideways, as in the window's list
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

int LogList::count() const
{
    return lines_->rowCount();
}

const QString& LogList::line(int row) const
{
    return lines_->line(row);
}

// The view follows the newest line while the last one is in view. The scroll waits for
// the event loop: scrolling lays every row out at once, which a backlog of lines would
// otherwise pay for each line.
void LogList::addItem(const QString& text)
{
    const QScrollBar* v = verticalScrollBar();
    const bool atEnd = following_ || v->value() >= v->maximum();
    lines_->append(text);
    if (atEnd && !following_) {
        following_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                following_ = false;
                scrollToBottom();
            },
            Qt::QueuedConnection);
    }
}

void LogList::clear()
{
    if (count() == 0)
        return;
    lines_->clear();
}

int LogList::currentRow() const
{
    return currentIndex().row();
}

void LogList::setCurrentRow(int row)
{
    if (count() == 0)
        return;
    setCurrentIndex(lines_->index(std::clamp(row, 0, count() - 1)));
}

int LogList::textMargin() const
{
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

QRect LogList::rowRect(int row) const
{
    const int margin = textMargin();
    return visualRect(lines_->index(row)).adjusted(margin - 1, 0, -margin, 0);
}

int LogList::rowHeight() const
{
    return std::max(1, sizeHintForRow(0));
}

// Typed text is the window's (a pole number, the space key); a list view would search
// its lines for it, or select on the space key. Ctrl+C copies the current line (Qt's own).
void LogList::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Copy) && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    QListView::keyPressEvent(event);
}
