// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QRadioButton;

// Option buttons as one group, as keyboards and screen readers know a group of them: one
// tab stop, at the selected button; each arrow key is told with arrowed(), to choose the
// button before it (Left, Up, step -1) or after it (Right, Down, step 1); a screen reader
// hears the group's name with the buttons'. It draws nothing of its own.
class OptionGroup : public QWidget {
    Q_OBJECT

public:
    OptionGroup(const QString& name, QWidget* parent);

    // The buttons are made inside the group, in their order from left to right.
    void add(QRadioButton* button);

signals:
    void arrowed(QRadioButton* from, int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Only the selected button is a tab stop, from the first Tab on: Qt moves the stop
    // to a button only once it has had the focus.
    void keepTabStopOnSelected();

    QList<QRadioButton*> buttons_;
};
