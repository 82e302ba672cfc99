// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader sees it, through Qt's accessibility interfaces. What
// it announces, and the bridge to screen readers, are read through the real
// accessibility bus (tests/e2e/accessibility).
#include "FakeForm.h"
#include "TestEditions.h"

#include "app/window/Form1.h"
#include "app/window/LogList.h"

#include <QAccessible>
#include <QApplication>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>
#include <QWindow>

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
} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void logsReadLineByLineAfterADemonstration();
    void selectedLineIsTheSelectedItem();
    void boardIsDescribedAndFollowsEachMove();
    void bridgeWarningsStayOffStandardError();
};

void AccessibilityTest::logsReadLineByLineAfterADemonstration()
{
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setChecked(diskCountButton(3), true);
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
    w.setChecked(Control::Check1, true);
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

// Qt 6.8's bridge warns of each object a screen reader asks about after it has gone, as
// Orca asks about the lines that a reset removes; the reading through the bus checks
// the real program's stderr.
void AccessibilityTest::bridgeWarningsStayOffStandardError()
{
    Form1 w(mornixEdition, FakeForm::contact);
    QVERIFY(!QLoggingCategory("qt.accessibility.atspi").isWarningEnabled());
    QVERIFY(QLoggingCategory("qt.accessibility").isWarningEnabled()); // only the bridge's
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
