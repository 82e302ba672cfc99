// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the desktop window shows after each step of a script, for the browser test to hold
// the web page to: the real window offscreen, driven as a user drives it. Writes
// OUT/steps.json (every control's text, lines, state and accessible name after each step,
// the words told to a screen reader during it, and the design's places) and OUT/N.png,
// the retained board picture in device pixels after step N where the script asks for one.
//
// Usage: desktop_reference tarvel|mornix OUT STEP...
//   k1 k2 k3 ks    the key "1", "2", "3" or space
//   n1 n2 n3       the keypad's "1", "2", "3"
//   H              a space held down (the desktop takes it as one press)
//   t<x>,<y>       a click or tap on the window at x, y points
//   m<x>,<y>       the same by the mouse (the page tells a tap from a click)
//   c<Name>        a click on the middle of control Name
//   aL aR aU aD    the arrow key Left, Right, Up or Down
//   r  f           the window made 200 pixels taller by its frame (f: by a finger on the page)
//   @              the picture after the step before
//   ?  =  x        the page's accessibility, its logs read whole and its close: no step here
#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/Units.h"
#include "window/Form1.h"
#include "window/LogList.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

class RecordingForm : public Form1 {
public:
    using Form1::Form1;
    QJsonArray told; // since the last step
    void announce(std::string_view words) override
    {
        told.append(QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())));
        Form1::announce(words);
    }
};

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QJsonObject stateOf(RecordingForm& w)
{
    QJsonObject controls;
    for (const ControlDesign& d : controlTable) {
        QWidget* c = w.control(d.id);
        QJsonObject o{{"shown", c->isVisibleTo(&w)}, {"enabled", c->isEnabled()}};
        if (auto* label = qobject_cast<QLabel*>(c))
            o["text"] = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            o["text"] = button->text();
            o["checked"] = button->isChecked();
        } else if (auto* list = qobject_cast<LogList*>(c)) {
            QJsonArray lines;
            for (int i = 0; i < list->count(); ++i)
                lines.append(list->line(i));
            o["lines"] = lines;
        }
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c))
            o["name"] = a->text(QAccessible::Name);
        controls[qs(d.name())] = o;
    }
    QJsonObject board{{"name", w.boardObject()->accessibleName()},
                      {"description", w.boardObject()->accessibleDescription()}};
    // The disk-count buttons' group, as a screen reader is given it.
    QAccessibleInterface* group =
        QAccessible::queryAccessibleInterface(w.control(Control::Option2)->parentWidget());
    QJsonObject diskCounts{{"name", group ? group->text(QAccessible::Name) : QString()}};
    const QWidget* focus = w.focusWidget();
    return {{"controls", controls},
            {"board", board},
            {"diskCounts", diskCounts},
            {"told", w.told},
            {"focus", focus ? focus->objectName() : QString()}};
}

QJsonObject placesOf(const Edition& edition)
{
    QJsonObject places;
    for (const ControlDesign& d : controlTable) {
        const Place& p = d.placeIn(edition.layout);
        places[qs(d.name())] = QJsonArray{twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width),
                                          twipsToPixels(p.height)};
    }
    return places;
}

// halfway is true while a key is down: QTest lets events in between, where the driver's
// tick must not take the step's state, since a button acts on the key's release.
bool perform(RecordingForm& w, const QString& step, bool& halfway)
{
    QWindow* window = w.windowHandle();
    if (step == "ks" || step == "H") {
        halfway = true;
        QTest::keyPress(window, Qt::Key_Space);
        halfway = false; // the release may start a demonstration, whose steps go on inside it
        QTest::keyRelease(window, Qt::Key_Space);
    } else if (step.size() == 2 && step[0] == 'k')
        QTest::keyClick(window, step[1].toLatin1());
    else if (step.size() == 2 && step[0] == 'a') {
        const int at = QStringLiteral("LRUD").indexOf(step[1]);
        if (at < 0)
            return false;
        QTest::keyClick(window, std::array{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}[at]);
    } else if (step == "r" || step == "f")
        w.resize(w.width(), w.height() + 200);
    else if (step.size() == 2 && step[0] == 'n')
        QTest::keyClick(window, static_cast<Qt::Key>(step[1].toLatin1()), Qt::KeypadModifier);
    else if (step.startsWith('t') || step.startsWith('m')) {
        const QStringList xy = step.mid(1).split(',');
        QTest::mouseClick(&w, Qt::LeftButton, {},
                          QPoint(pointsToPixels(xy[0].toDouble()), pointsToPixels(xy[1].toDouble())));
    } else if (step.startsWith('c')) {
        QWidget* c = w.findChild<QWidget*>(step.mid(1));
        if (!c)
            return false;
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    } else
        return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: desktop_reference tarvel|mornix OUT STEP...\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString which = QString::fromUtf8(argv[1]);
    const Edition& edition = which == "tarvel" ? tarvelEdition : mornixEdition;
    const QDir out(QString::fromUtf8(argv[2]));
    QStringList script;
    for (int i = 3; i < argc; ++i)
        script << QString::fromUtf8(argv[i]);

    RecordingForm w(edition, "");
    if (!QTest::qWaitForWindowExposed(&w)) {
        std::fprintf(stderr, "desktop_reference: the window was never exposed\n");
        return 1;
    }
    QJsonArray steps{stateOf(w)};
    int status = 0;
    qsizetype next = 0;
    bool stepDone = true;
    bool stepBegun = true; // its timer may fire after the driver's next tick
    bool halfway = false;
    // Each step from a timer, so that steps go on inside the demonstration's waits, as a
    // user's do; a space is followed only once the wait has taken it.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, &w, [&] {
        if (!stepBegun || halfway || w.state().spacePressed)
            return;
        if (!stepDone) {
            steps.append(stateOf(w));
            w.told = {};
            stepDone = true;
        }
        for (; next < script.size() &&
               (script[next] == "@" || script[next] == "?" || script[next] == "=" || script[next] == "x");
             ++next) {
            const QString file = out.filePath(QString::number(steps.size() - 1) + ".png");
            if (script[next] == "@" && !w.surface().save(file))
                status = 1;
        }
        if (next == script.size()) {
            // Written from here, since a demonstration's wait may still be on the stack.
            QFile file(out.filePath("steps.json"));
            const QJsonObject all{{"steps", steps},
                                  {"places", placesOf(edition)},
                                  {"ratio", w.devicePixelRatioF()},
                                  {"surface", QJsonArray{w.surface().width(), w.surface().height()}}};
            if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(all).toJson()) < 0)
                status = 1;
            file.close();
            std::fflush(nullptr);
            std::_Exit(status);
        }
        const QString step = script[next++];
        stepDone = false;
        stepBegun = false;
        // From a timer of its own: a step that starts a demonstration returns only at its
        // end, and Qt fires no timer again while its own handler runs.
        QTimer::singleShot(0, &w, [&, step] {
            stepBegun = true; // what it does before it waits is done before the next tick
            if (!perform(w, step, halfway)) {
                std::fprintf(stderr, "desktop_reference: no such step: %s\n", qPrintable(step));
                status = 2;
                next = script.size();
            }
        });
    });
    driver.start(1);
    return app.exec();
}
