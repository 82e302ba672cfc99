// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/OptionGroup.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

OptionGroup::OptionGroup(const QString& name, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(name);
}

void OptionGroup::add(QRadioButton* button)
{
    buttons_.push_back(button);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            keepTabStopOnSelected();
    });
}

void OptionGroup::keepTabStopOnSelected()
{
    const auto selected = std::find_if(buttons_.cbegin(), buttons_.cend(),
                                       [](const QRadioButton* b) { return b->isChecked(); });
    if (selected == buttons_.cend())
        return; // none yet: each button is a stop, as Qt has them
    for (QRadioButton* b : buttons_)
        b->setFocusPolicy(b == *selected ? Qt::StrongFocus : Qt::ClickFocus);
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event)
{
    // A button pressed and left without a click has the focus and, from Qt, the tab stop:
    // the stop goes back to the selected button as the focus leaves.
    if (event->type() == QEvent::FocusOut)
        keepTabStopOnSelected();
    if (event->type() != QEvent::KeyPress)
        return false;
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    default:
        return false;
    }
    emit arrowed(static_cast<QRadioButton*>(watched), step);
    return true;
}
