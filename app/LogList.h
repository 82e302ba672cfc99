#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

// A list box for the logs: lines are only ever added at the end or all cleared. It
// keeps them as plain strings and paints just the visible ones, so adding a line costs
// the same whether the list holds ten lines or a hundred thousand.
class LogList : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogList(QWidget* parent = nullptr);

    void addItem(const QString& text);
    int count() const { return static_cast<int>(lines_.size()); }
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int lineHeight() const;
    int visibleLines() const;
    void updateScrollRange();
    void select(int row);

    std::vector<QString> lines_;
    int current_ = -1; // the selected line
};
