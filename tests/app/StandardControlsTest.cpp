// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeToolkit.h"
#include "TestEditions.h"

#include "app/FormDesign.h"
#include "app/StandardControls.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {
Control named(const QString& name)
{
    const auto at = std::find(controlNames.begin(), controlNames.end(), name.toStdString());
    if (at == controlNames.end())
        qFatal("no control %s", qPrintable(name));
    return static_cast<Control>(at - controlNames.begin());
}

// The controls on a recording toolkit, with every Click written down as it runs, and
// the value the clicked control holds while its handler runs.
struct Fixture {
    explicit Fixture(const Edition& e = mornixEdition) : controls(e, view)
    {
        controls.showAll();
        controls.onClick = [this](Control c) {
            clicks << QString::fromUtf8(controlName(c).data(),
                                        static_cast<qsizetype>(controlName(c).size())) +
                          (controls.isChecked(c) ? "+" : "");
        };
    }

    // Steps, each a letter and a control's name: "s" the program sets it (sName=1/0),
    // "p" the user presses it, "v" the toolkit reports a value the user gave it (vName=1/0),
    // "k" the click ends, "g" and "e" the program greys and enables it, "<" and ">" an arrow
    // key back or on, on it.
    void play(const QString& script)
    {
        for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
            const QStringList parts = step.mid(1).split('=');
            const Control c = named(parts[0]);
            const bool on = parts.size() > 1 && parts[1] == "1";
            switch (step[0].toLatin1()) {
            case 's':
                controls.setChecked(c, on);
                break;
            case 'p':
                controls.pressed(c);
                break;
            case 'v':
                view.at(c).checked = on; // the toolkit's widget changed itself
                controls.changed(c, on);
                break;
            case 'k':
                controls.clicked(c);
                break;
            case '<':
            case '>':
                controls.arrowed(c, step[0] == '<' ? -1 : 1);
                break;
            case 'g':
                controls.setEnabled(c, false);
                break;
            case 'e':
                controls.setEnabled(c, true);
                break;
            default:
                qFatal("bad step %s", qPrintable(step));
            }
        }
    }

    FakeToolkit view;
    StandardControls controls;
    QStringList clicks;
};
} // namespace

class StandardControlsTest : public QObject {
    Q_OBJECT

private slots:
    void startsAsDesigned_data() { addEditionRows(); }
    void startsAsDesigned();
    void clickRule_data();
    void clickRule();
    void arrowKeys_data();
    void arrowKeys();
    void focusWaitsWhileGreyed_data();
    void focusWaitsWhileGreyed();
    void linesKeptWhileHidden();
};

void StandardControlsTest::startsAsDesigned()
{
    QFETCH(const Edition*, edition);
    Fixture t(*edition);
    for (const ControlDesign& d : controlTable) {
        QCOMPARE(t.controls.isVisible(d.id), visibleAtDesign(d.id, *edition));
        QCOMPARE(t.view.at(d.id).visible, visibleAtDesign(d.id, *edition));
        QVERIFY(t.controls.isEnabled(d.id));
        if (d.kind != ControlKind::List)
            QCOMPARE(t.view.at(d.id).text, std::string(d.text));
    }
    QCOMPARE(t.controls.isChecked(Control::Check2), edition->infoToggleChecked);
    QCOMPARE(t.view.at(Control::Check2).checked, edition->infoToggleChecked);
    QVERIFY(t.clicks.isEmpty());
}

// The Click rule, from the program and from the user as each toolkit reports a click:
// the Click runs at once with the new value; the option button losing its dot first.
void StandardControlsTest::clickRule_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("selected"); // the option button shown selected after
    // By the program.
    QTest::newRow("program selects") << "sOption4=1"
                                     << "Option4+"
                                     << "Option4";
    QTest::newRow("program moves the dot") << "sOption4=1 sOption2=1"
                                           << "Option4+ Option4 Option2+"
                                           << "Option2";
    QTest::newRow("same value again") << "sOption4=1 sOption4=1 sCheck1=0"
                                      << "Option4+"
                                      << "Option4";
    QTest::newRow("selected cleared") << "sOption4=1 sOption4=0"
                                      << "Option4+"
                                      << "Option4";
    QTest::newRow("check box both ways") << "sCheck1=1 sCheck1=0"
                                         << "Check1+ Check1"
                                         << "";
    QTest::newRow("no value on a label") << "sLabel7=1"
                                         << ""
                                         << "";
    // By the user: a press, the change the click made, the click.
    QTest::newRow("click another count") << "sOption4=1 pOption3 vOption3=1 kOption3"
                                         << "Option4+ Option4 Option3+"
                                         << "Option3";
    QTest::newRow("click the selected count") << "sOption4=1 pOption4 kOption4"
                                              << "Option4+ Option4+"
                                              << "Option4";
    // Qt clears the old button's value itself, and says so first.
    QTest::newRow("toolkit clears the old first") << "sOption4=1 pOption5 vOption4=0 vOption5=1 kOption5"
                                                  << "Option4+ Option4 Option5+"
                                                  << "Option5";
    // An arrow key or a screen reader's action: a change alone, no click.
    QTest::newRow("change alone") << "sOption4=1 vOption2=1"
                                  << "Option4+ Option4 Option2+"
                                  << "Option2";
    QTest::newRow("tick and untick") << "pCheck1 vCheck1=1 kCheck1 pCheck1 vCheck1=0 kCheck1"
                                     << "Check1+ Check1"
                                     << "";
    QTest::newRow("push button") << "pCommand1 kCommand1 kCommand1"
                                 << "Command1 Command1"
                                 << "";
    // A value the toolkit reports back once it was shown it changes nothing.
    QTest::newRow("shown value reported back") << "sOption4=1 vOption4=1 vCheck2=1"
                                               << "Option4+"
                                               << "Option4";
    // Input that reaches a greyed control, queued before it was greyed, does nothing, and
    // what the toolkit changed on its widgets is shown back.
    QTest::newRow("greyed count") << "sOption4=1 gOption3 pOption3 vOption3=1 kOption3"
                                  << "Option4+"
                                  << "Option4";
    QTest::newRow("greyed selected count") << "sOption4=1 gOption4 pOption4 kOption4"
                                           << "Option4+"
                                           << "Option4";
    QTest::newRow("greyed check box") << "gCheck1 pCheck1 vCheck1=1 kCheck1"
                                      << ""
                                      << "";
    QTest::newRow("greyed push button") << "gCommand1 pCommand1 kCommand1"
                                        << ""
                                        << "";
    // A press greyed before its click: the click finds the button greyed.
    QTest::newRow("greyed between press and click") << "sOption4=1 pOption4 gOption4 kOption4"
                                                    << "Option4+"
                                                    << "Option4";
}

void StandardControlsTest::clickRule()
{
    QFETCH(QString, script);
    QFETCH(QString, clicks);
    QFETCH(QString, selected);
    Fixture t;
    t.play(script);
    QCOMPARE(t.clicks.join(' '), clicks);
    for (int n = 2; n <= 5; ++n) {
        const Control option = diskCountButton(n);
        const bool chosen = QString::fromUtf8(controlName(option).data(), 7) == selected;
        QCOMPARE(t.controls.isChecked(option), chosen);
        QCOMPARE(t.view.at(option).checked, chosen);
    }
    QCOMPARE(t.view.at(Control::Check1).checked, t.controls.isChecked(Control::Check1));
}

// An arrow key chooses the count beside, as a click on it does, and the focus goes with
// it; past either end, or onto a greyed count, nothing happens.
void StandardControlsTest::arrowKeys_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("focus");
    QTest::newRow("on") << "sOption4=1 >Option4"
                        << "Option4+ Option4 Option5+"
                        << "Option5";
    QTest::newRow("back") << "sOption4=1 <Option4"
                          << "Option4+ Option4 Option3+"
                          << "Option3";
    QTest::newRow("past the last") << "sOption5=1 >Option5"
                                   << "Option5+"
                                   << "Check1";
    QTest::newRow("past the first") << "sOption2=1 <Option2"
                                    << "Option2+"
                                    << "Check1";
    QTest::newRow("onto a greyed count") << "sOption4=1 gOption3 <Option4"
                                         << "Option4+"
                                         << "Check1";
}

void StandardControlsTest::arrowKeys()
{
    QFETCH(QString, script);
    QFETCH(QString, clicks);
    QFETCH(QString, focus);
    Fixture t;
    t.play(script);
    QCOMPARE(t.clicks.join(' '), clicks);
    QCOMPARE(t.view.focused, std::optional<Control>(named(focus)));
}

// Where the focus goes when the program greys the control that has it, and back.
void StandardControlsTest::focusWaitsWhileGreyed_data()
{
    QTest::addColumn<bool>("logShown");
    QTest::addColumn<QString>("focusedAt"); // before the greying; "" for the board
    QTest::addColumn<QString>("whileGreyed");
    QTest::addColumn<QString>("after");
    QTest::newRow("to the log and back") << true << "Option4"
                                         << "List1"
                                         << "Option4";
    QTest::newRow("log hidden: the board") << false << "Check1"
                                           << ""
                                           << "Check1";
    QTest::newRow("focus elsewhere stays") << true << "List2"
                                           << "List2"
                                           << "List2";
    QTest::newRow("on the board stays") << false << ""
                                        << ""
                                        << "";
}

void StandardControlsTest::focusWaitsWhileGreyed()
{
    QFETCH(bool, logShown);
    QFETCH(QString, focusedAt);
    QFETCH(QString, whileGreyed);
    QFETCH(QString, after);
    const auto focusOf = [](const QString& name) {
        return name.isEmpty() ? std::optional<Control>() : std::optional<Control>(named(name));
    };
    Fixture t;
    t.controls.setVisible(Control::List1, logShown);
    t.view.focused = focusOf(focusedAt);
    // As a demonstration greys the side controls, in its order, and enables them again.
    const Control side[] = {Control::Check1,  Control::Option5, Control::Option4, Control::Option3,
                            Control::Option2, Control::Check2,  Control::Command1};
    for (const Control c : side)
        t.controls.setEnabled(c, false);
    QCOMPARE(t.view.focused, focusOf(whileGreyed));
    for (const Control c : side) {
        QVERIFY(!t.view.at(c).enabled);
        t.controls.setEnabled(c, true);
    }
    QCOMPARE(t.view.focused, focusOf(after));
    // Remembered once: a second round starts afresh.
    t.view.focused = Control::List2;
    t.controls.setEnabled(Control::Option4, false);
    t.controls.setEnabled(Control::Option4, true);
    QCOMPARE(t.view.focused, std::optional<Control>(Control::List2));
}

void StandardControlsTest::linesKeptWhileHidden()
{
    Fixture t;
    t.controls.setVisible(Control::List2, false);
    t.controls.addItem(Control::List2, "  1 调用");
    t.controls.addItem(Control::List2, "  2 调用");
    QCOMPARE(t.controls.itemCount(Control::List2), 2);
    QCOMPARE(t.view.at(Control::List2).items, t.controls.lines(Control::List2));
    t.controls.clearItems(Control::List2);
    QCOMPARE(t.controls.itemCount(Control::List2), 0);
    QVERIFY(t.view.at(Control::List2).items.empty());
}

QTEST_GUILESS_MAIN(StandardControlsTest)
#include "StandardControlsTest.moc"
