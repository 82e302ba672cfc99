// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QString>

class QScrollBar;

#include <vector>

// A list box for the logs: lines are only ever added at the end or all cleared. It
// keeps them as plain strings and paints just the visible ones, so adding a line costs
// the same whether the list holds ten lines or a hundred thousand. A row is as tall as
// the font, as in a standard list box; the list follows the newest line while the last
// line is in view, and scrolls sideways where a line is wider than the list.
//
// Its vertical scroll bar takes none of the lines' width: it lies over the right edge of
// the view, shown where the lines leave that edge free, and elsewhere (a trace's lines
// fill the list's width) only while the pointer is on the list or drags the bar, so that
// at rest every line reads to its end.
class LogList : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogList(QWidget* parent = nullptr);

    void addItem(const QString& text);
    int count() const { return static_cast<int>(lines_.size()); }
    void clear();

    const QString& line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
    // The selected line, -1 when none is.
    int currentRow() const { return current_; }
    // Selects a line and scrolls it into view.
    void setCurrentRow(int row);
    // Where a line stands, in the viewport's coordinates.
    QRect rowRect(int row) const;
    int rowHeight() const;
    // Rows of the height given rather than the font's (0: the font's again).
    void setRowHeight(int pixels);

signals:
    void currentRowChanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;

private:
    int wholeRows() const;
    void updateScrollRanges();
    void placeScrollBar();
    void maskFrameOnTop();
    void showScrollBarWhenDue();
    void announceCurrent() const;

    std::vector<QString> lines_;
    QWidget* frameOnTop_ = nullptr;
    QScrollBar* scrollBar_ = nullptr; // over the view; the scroll area's own is never shown
    bool pointerOn_ = false;
    int widest_ = 0;    // pixels, of the widest line
    int rowHeight_ = 0; // pixels; 0: the font's height
    int current_ = -1;  // the selected line
};
