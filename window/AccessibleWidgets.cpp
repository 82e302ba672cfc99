// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/AccessibleWidgets.h"

#include "window/Announcer.h"
#include "window/LogList.h"

#include <QAccessibleWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

#include <cstdio>
#include <map>

namespace {
// One line of a log list.
class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(LogList* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? list_->line(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = list_->rowRect(row_);
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = list_->currentRow() == row_;
        s.focused = s.selected && list_->hasFocus();
        s.offscreen = !list_->viewport()->rect().intersects(list_->rowRect(row_));
        s.invisible = !list_->isVisible();
        return s;
    }

    int row() const { return row_; }

private:
    QPointer<LogList> list_;
    int row_;
};

// A log list: its name is its heading, its children its lines.
class LogListAccessible : public QAccessibleWidget {
public:
    explicit LogListAccessible(LogList* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~LogListAccessible() override { forgetLines(); }

    LogList* list() const { return static_cast<LogList*>(widget()); }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const auto found = lines_.find(index);
        if (found != lines_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* line = new LineAccessible(list(), index);
        lines_.emplace(index, QAccessible::registerAccessibleInterface(line));
        return line;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* line = dynamic_cast<const LineAccessible*>(child);
        return line && line->parent() == this ? line->row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!list()->viewport()->rect().contains(at))
            return nullptr;
        return child(list()->verticalScrollBar()->value() + at.y() / list()->rowHeight());
    }

    QAccessibleInterface* focusChild() const override
    {
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
    }

    // Every line object made so far, highest row last; each is announced gone.
    void linesCleared()
    {
        for (const auto& [row, id] : lines_) {
            QAccessibleEvent gone(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
        }
        forgetLines();
    }

private:
    void forgetLines()
    {
        for (const auto& [row, id] : lines_)
            QAccessible::deleteAccessibleInterface(id);
        lines_.clear();
    }

    mutable std::map<int, QAccessible::Id> lines_;
};

// What the window has a screen reader say: a notification named by its words.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Announcer*>(widget())->words() : QString();
    }
};

QAccessibleInterface* factory(const QString& key, QObject* object)
{
    if (key == QLatin1String("Announcer"))
        if (auto* announcer = qobject_cast<Announcer*>(object))
            return new AnnouncerAccessible(announcer);
    if (key == QLatin1String("LogList"))
        if (auto* list = qobject_cast<LogList*>(object))
            return new LogListAccessible(list);
    if (key == QLatin1String("OptionGroup"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    // The board is a picture, named by what stands on it.
    if (key == QLatin1String("QWidget") && object->objectName() == QLatin1String("board"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

// Qt 6.4's bridge asks a screen reader about each keystroke and waits 100 ms for the
// answer; on a busy machine the answer is often later than that. The bridge then hands
// on every keystroke it holds and says so on stderr, uncategorised, and once more for
// each late answer that finds none held. The keystrokes all reach the window, in their
// order; the words are only noise. They are Qt's bridge's own, so the same rule as its
// other warnings turns them on.
QtMessageHandler handlerBeforeBridge = nullptr;

bool isBridgeKeyWarning(const QString& message)
{
    return message.startsWith(QLatin1String("QSpiApplication::keyEventError ")) ||
           message ==
               QLatin1String("QSpiApplication::notifyKeyboardListenerCallback with no queued key called");
}

void quietBridge(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QLoggingCategory bridge("qt.accessibility.atspi");
    if (type == QtWarningMsg && isBridgeKeyWarning(message) && !bridge.isWarningEnabled())
        return;
    if (handlerBeforeBridge)
        handlerBeforeBridge(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The list's own interface, or none where another factory made it (or none was made):
// nothing is told of a list this file does not read.
LogListAccessible* accessibleOf(const LogList* list)
{
    return dynamic_cast<LogListAccessible*>(
        QAccessible::queryAccessibleInterface(const_cast<LogList*>(list)));
}
} // namespace

void installAccessibleFactory()
{
    // Qt's bridge warns on stderr whenever a screen reader asks about an object that has
    // just gone, as Orca 48 does with the lines a reset removes (Qt 6.8); the reader is
    // answered all the same, and a teacher's terminal would fill at every reset.
    // QT_LOGGING_RULES still turns the warnings on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
    if (QtMessageHandler before = qInstallMessageHandler(quietBridge); before != quietBridge)
        handlerBeforeBridge = before;
    QAccessible::installFactory(factory);
}

void announceLineAdded(LogList* list, int row)
{
    LogListAccessible* lines = accessibleOf(list);
    if (QAccessibleInterface* line = lines ? lines->child(row) : nullptr) {
        QAccessibleEvent added(line, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&added);
    }
}

void announceLinesCleared(LogList* list)
{
    if (LogListAccessible* lines = accessibleOf(list))
        lines->linesCleared();
}

void announceSelection(const LogList* list, int row, bool focused)
{
    const LogListAccessible* lines = accessibleOf(list);
    QAccessibleInterface* line = lines ? lines->child(row) : nullptr;
    if (!line)
        return;
    QAccessibleEvent selected(line, QAccessible::Selection);
    QAccessible::updateAccessibility(&selected);
    if (focused) {
        QAccessibleEvent focus(line, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
