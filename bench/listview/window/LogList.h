// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>
#include <QString>

class LogLines;

// The candidate against the window's own log list: Qt's list view over a model that holds
// the lines as plain strings, every row as tall as the first (uniform item sizes), with
// Qt's own accessibility for item views. The same interface as the window's list, so that
// the same window, benchmarks and checks run on it; built only for the benchmark, where
// it takes that list's place (bench/CMakeLists.txt).
class LogList : public QListView {
    Q_OBJECT

public:
    explicit LogList(QWidget* parent = nullptr);

    // What the window asks of its lists.
    void addItem(const QString& text);
    void clear();
    void setCurrentRow(int row);
    int count() const;
    const QString& line(int row) const;

    // What the window's own accessible lines read, compiled but unused here (Qt's serve),
    // and what the benchmark checks: the rectangle of a line in the viewport, its text one
    // pixel in from its left edge as in the window's list, and drawn no further than its
    // right edge.
    int currentRow() const;
    QRect rowRect(int row) const;
    int rowHeight() const;
    // Below 1 x the window's own list sets its rows' height; the candidate is measured at
    // the design's scale, where its rows keep Qt's height, as the window's do.
    void setRowHeight(int) {}

signals:
    void currentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int textMargin() const;

    LogLines* lines_;
    bool following_ = false; // a scroll to the newest line is queued
};
