// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader sees it, through Qt's accessibility interfaces, and what
// it has a screen reader say, as Qt hands it to the bridge. The bridge itself is read
// through the real accessibility bus (tests/e2e/accessibility).
#include "FakeForm.h"
#include "TestEditions.h"

#include "window/AccessibleWidgets.h"
#include "window/Form1.h"
#include "window/LogList.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
// Offscreen, only the platform's own accessibility object turns accessibility on, as a
// screen reader's bridge does; Qt's own tests reach it the same way.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <utility>

namespace {
LogList* logList(Form1& w, Control c)
{
    return static_cast<LogList*>(w.control(c));
}

QString boardSays(Form1& w)
{
    return QAccessible::queryAccessibleInterface(w.boardObject())->text(QAccessible::Name);
}

void typePoles(Form1& w, const char* keys)
{
    for (const char* k = keys; *k; ++k)
        QTest::keyClick(w.windowHandle(), *k);
}

// The list as a screen reader reads it: its role, its name, then one text per item.
QStringList readList(LogList* list)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QStringList read{QString::number(iface->role()), iface->text(QAccessible::Name)};
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* item = iface->child(i);
        if (item->role() != QAccessible::ListItem || item->parent() != iface ||
            iface->indexOfChild(item) != i)
            read << "(not an item of the list)";
        read << item->text(QAccessible::Name);
    }
    return read;
}

QStringList linesOf(LogList* list, const QString& heading)
{
    QStringList lines{QString::number(QAccessible::List), heading};
    for (int i = 0; i < list->count(); ++i)
        lines << list->line(i);
    return lines;
}

// The words of every announcement Qt has handed on, in order: an update handler is a
// plain function, so it writes here.
QStringList heard;

// What was heard since the last call.
QStringList heardSince()
{
    return std::exchange(heard, {});
}

// Qt 6.8 and later announce; before, a notification is shown and named by its words.
void hear(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        heard << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
    QAccessibleInterface* source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification)
        heard << source->text(QAccessible::Name);
#endif
}

// While it lives, accessibility is on, as under a screen reader, and what Qt would send
// to the bridge goes to hear().
class ScreenReaderListening {
public:
    ScreenReaderListening() : previous_(QAccessible::installUpdateHandler(hear))
    {
        heard.clear();
        platform().setActive(true);
    }
    ~ScreenReaderListening()
    {
        platform().setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    ScreenReaderListening(const ScreenReaderListening&) = delete;
    ScreenReaderListening& operator=(const ScreenReaderListening&) = delete;

private:
    static QPlatformAccessibility& platform()
    {
        return *QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    QAccessible::UpdateHandler previous_;
};
} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void logsReadLineByLineAfterADemonstration();
    void selectedLineIsTheSelectedItem();
    void boardIsDescribedAndFollowsEachMove();
    void diskCountButtonsAreOneNamedGroup();
    void screenReaderIsToldWhatHappensWhileTheWindowIsShown();
    void bridgeWarningsStayOffStandardError();
    void listOfAnotherFactoryIsToldNothing();
};

void AccessibilityTest::logsReadLineByLineAfterADemonstration()
{
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.state().controls.setChecked(diskCountButton(3), true);
    int sent = 0;
    QStringList read[3], expected[3];
    const std::pair<Control, const char*> lists[] = {
        {Control::List2, "调用顺序"}, {Control::List3, "执行顺序"}, {Control::List1, "移动步骤"}};
    QTimer driver;
    connect(&driver, &QTimer::timeout, &w, [&] {
        if (w.state().spacePressed)
            return;
        if (sent == 8) { // the finished trace, before the last press
            for (int i = 0; i < 3; ++i) {
                read[i] = readList(logList(w, lists[i].first));
                expected[i] = linesOf(logList(w, lists[i].first), QString::fromUtf8(lists[i].second));
            }
        }
        ++sent;
        QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    });
    driver.start(2);
    w.state().controls.setChecked(Control::Check1, true);
    driver.stop();
    QCOMPARE(sent, 9);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read[i].size(), 2 + 7);
        QCOMPARE(read[i], expected[i]);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(logList(w, Control::List3))->childCount(), 0);
}

void AccessibilityTest::selectedLineIsTheSelectedItem()
{
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    typePoles(w, "1213");
    LogList* moves = logList(w, Control::List1);
    moves->setFocus();
    QTRY_VERIFY(moves->hasFocus());
    QTest::keyClick(moves, Qt::Key_End);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(moves);
    QVERIFY(!list->child(0)->state().selected);
    QVERIFY(list->child(1)->state().selected);
    QVERIFY(list->child(1)->state().focused);
    QCOMPARE(list->focusChild(), list->child(1));
}

void AccessibilityTest::boardIsDescribedAndFollowsEachMove()
{
    Form1 w(tarvelEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.boardObject())->role(), QAccessible::Graphic);
    QCOMPARE(boardSays(w), "第1根柱子：4、3、2、1；第2根柱子：空；第3根柱子：空");
    typePoles(w, "12");
    QCOMPARE(boardSays(w), "第1根柱子：4、3、2；第2根柱子：1；第3根柱子：空");
    typePoles(w, "1323");
    QCOMPARE(boardSays(w), "第1根柱子：4、3；第2根柱子：空；第3根柱子：2、1");
    typePoles(w, "21"); // refused: the board and its words stay
    QCOMPARE(boardSays(w), "第1根柱子：4、3；第2根柱子：空；第3根柱子：2、1");

    // The same board reached another way reads the same.
    Form1 other(tarvelEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    typePoles(other, "131232212313");
    QCOMPARE(boardSays(other), boardSays(w));
    QTest::mouseClick(other.control(diskCountButton(4)), Qt::LeftButton); // starting over
    QCOMPARE(boardSays(other), "第1根柱子：4、3、2、1；第2根柱子：空；第3根柱子：空");
}

// A screen reader names the group as the focus enters it, with the button: what the
// numbers count.
void AccessibilityTest::diskCountButtonsAreOneNamedGroup()
{
    Form1 w(tarvelEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAccessibleInterface* group =
        QAccessible::queryAccessibleInterface(w.control(diskCountButton(2)))->parent();
    QVERIFY(group);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), "盘片数");
    QCOMPARE(group->parent()->object(), &w);
    QStringList buttons;
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->role() == QAccessible::RadioButton)
            buttons << group->child(i)->text(QAccessible::Name);
    QCOMPARE(buttons, (QStringList{"2", "3", "4", "5"}));
    QCOMPARE(group->childCount(), 4);
}

void AccessibilityTest::screenReaderIsToldWhatHappensWhileTheWindowIsShown()
{
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const ScreenReaderListening listening;
    QVERIFY(QAccessible::isActive());
    typePoles(w, "1");
    QCOMPARE(heardSince(), QStringList()); // the first key of a pair
    typePoles(w, "3");
    QCOMPARE(heardSince(), QStringList{"  1 把 1号盘从第 1号柱移到第 3号柱，记作： 1# 1-> 3\n"
                                       "第1根柱子：4、3、2；第2根柱子：空；第3根柱子：1"});
    typePoles(w, "21");
    QCOMPARE(heardSince(), QStringList{"从 2 移到 1 失败"});
    QTest::mouseClick(w.control(diskCountButton(3)), Qt::LeftButton);
    QCOMPARE(heardSince(), QStringList{"第1根柱子：3、2、1；第2根柱子：空；第3根柱子：空"});
    w.hide();
    w.state().controls.setChecked(diskCountButton(4), true);
    QCOMPARE(w.state().diskCount, 4);
    QCOMPARE(heardSince(), QStringList());
}

// Qt 6.8's bridge warns of each object a screen reader asks about after it has gone, as
// Orca asks about the lines that a reset removes; the reading through the bus checks
// the real program's stderr. Qt 6.4's bridge says, uncategorised, each time a screen reader answers a
// keystroke later than it waits (HeldKeyUnderScreenReaderTest reads the real program's stderr).
void AccessibilityTest::bridgeWarningsStayOffStandardError()
{
    static QStringList said;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { said << message; });
    {
        Form1 w(mornixEdition, FakeForm::contact);
        qWarning() << "QSpiApplication::keyEventError "
                   << "org.freedesktop.DBus.Error.NoReply"
                   << "Did not receive a reply.";
        qWarning("QSpiApplication::notifyKeyboardListenerCallback with no queued key called");
        qWarning("a warning of the program's own");
    }
    qInstallMessageHandler(before);
    QCOMPARE(said, QStringList{QStringLiteral("a warning of the program's own")});
    QVERIFY(!QLoggingCategory("qt.accessibility.atspi").isWarningEnabled());
    QVERIFY(QLoggingCategory("qt.accessibility").isWarningEnabled()); // only the bridge's
}

namespace {
// Another factory's plain interface for a log list, as a style or a plugin may give.
QAccessibleInterface* plainLists(const QString& key, QObject* object)
{
    if (key == QLatin1String("LogList"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::List);
    return nullptr;
}
} // namespace

// Where another factory made a list's interface, the window's is not behind it: the
// lines added, cleared and selected are then told nothing of, never read through the
// wrong class.
void AccessibilityTest::listOfAnotherFactoryIsToldNothing()
{
    installAccessibleFactory();
    QAccessible::installFactory(plainLists); // asked before the window's own
    {
        const ScreenReaderListening listening;
        LogList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.addItem(QStringLiteral("  1 把 1号盘从第 1号柱移到第 3号柱"));
        list.addItem(QStringLiteral("  2 把 2号盘从第 1号柱移到第 2号柱"));
        // The other factory's interface it is: its children are no lines.
        const QAccessibleInterface* first = QAccessible::queryAccessibleInterface(&list)->child(0);
        QVERIFY(!first || first->role() != QAccessible::ListItem);
        list.setFocus();
        list.setCurrentRow(1);
        list.clear();
        QCOMPARE(list.count(), 0);
    }
    QAccessible::removeFactory(plainLists);
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
