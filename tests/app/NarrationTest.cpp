// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a screen reader is told, event by event: the words of each announcement, and
// in a demonstration which press each one follows.
#include "FakeForm.h"
#include "TestEditions.h"

#include "board/Drawing.h"
#include "moves/Keyboard.h"

#include <QStringList>
#include <QTest>

namespace {
// Marks a space press of a demonstration among the announcements.
const QString press = QStringLiteral("␣");

// Plays a script on `form` and answers what it announced meanwhile. Steps, by blanks:
// "k<keys>" typed, "c<poles>" a board click on each pole, "d<n>" the disk-count
// button n clicked, "t<n>" "自动演示" ticked with n space presses to come.
QStringList heard(FakeForm& form, const QString& script)
{
    QStringList said;
    std::size_t seen = form.ui.announcements.size();
    const auto take = [&] {
        for (; seen < form.ui.announcements.size(); ++seen)
            said << QString::fromStdString(form.ui.announcements[seen]);
    };
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        const QString arg = step.mid(1);
        switch (step.at(0).toLatin1()) {
        case 'k':
            form.type(arg.toStdString());
            break;
        case 'c':
            for (const QChar pole : arg)
                boardClick(form.f, {(pole.digitValue() - 1) * 200.0f + 100, poleTop + 40.0f});
            break;
        case 'd':
            form.click(diskCountButton(arg.toInt()));
            break;
        case 't':
            for (int i = 0; i < arg.toInt(); ++i)
                form.queue([&] {
                    take();
                    said << press;
                    keyPress(form.f, U' ', Keystroke::Press);
                });
            form.click(Control::Check1);
            break;
        }
        take();
    }
    return said;
}

QString lines(const QStringList& texts)
{
    return texts.join('\n');
}

QString board(const char* pole1, const char* pole2 = "空", const char* pole3 = "空")
{
    return QStringLiteral("第1根柱子：%1；第2根柱子：%2；第3根柱子：%3").arg(pole1, pole2, pole3);
}

// A move-step line with the words that follow each pole number, in Mornix's words
// or in Tarvel's.
QString moveLine(int k, int n, int start, int goal, const char* afterStart, const char* afterGoal)
{
    return QStringLiteral("%1 把 %2号盘从第 %3%5移到第 %4%6 %2# %3-> %4")
        .arg(k, 3)
        .arg(n)
        .arg(start)
        .arg(goal)
        .arg(afterStart, afterGoal);
}

QString mornixMove(int k, int n, int start, int goal)
{
    return moveLine(k, n, start, goal, "号柱", "号柱，记作：");
}

QString tarvelMove(int k, int n, int start, int goal)
{
    return moveLine(k, n, start, goal, "根柱子", "根柱子上，记作：");
}

QString call(int k, const char* arguments)
{
    return QStringLiteral("%1 调用Hanno( %2)").arg(k, 3).arg(arguments);
}

QString execution(int k, const char* arguments, int callLine)
{
    return QStringLiteral("%1 执行Hanno( %2)对应第%3次调用").arg(k, 3).arg(arguments).arg(callLine, 3);
}
} // namespace

class NarrationTest : public QObject {
    Q_OBJECT

private slots:
    void eachEventIsSaidInTheWindowsWords_data();
    void eachEventIsSaidInTheWindowsWords();
};

void NarrationTest::eachEventIsSaidInTheWindowsWords_data()
{
    QTest::addColumn<const Edition*>("edition");
    QTest::addColumn<QString>("before"); // played first, not listened to
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("said");
    const Edition* const mornix = &mornixEdition;
    const Edition* const tarvel = &tarvelEdition;

    QTest::newRow("move by keys: its line, then the board")
        << mornix << "d3"
        << "k13" << QStringList{lines({mornixMove(1, 1, 1, 3), board("3、2", "空", "1")})};
    QTest::newRow("move by board clicks")
        << tarvel << "d3"
        << "c13" << QStringList{lines({tarvelMove(1, 1, 1, 3), board("3、2", "空", "1")})};
    QTest::newRow("the first key of a pair") << mornix << "d3"
                                             << "k1" << QStringList{};
    QTest::newRow("the same pole twice") << mornix << "d3"
                                         << "k11" << QStringList{};
    QTest::newRow("refused: from an empty pole") << mornix << "d3"
                                                 << "k21" << QStringList{"从 2 移到 1 失败"};
    QTest::newRow("refused: larger onto smaller") << tarvel << "d3 k13"
                                                  << "k13" << QStringList{"从 1 移到 3 失败"};
    QTest::newRow("the solving move: the banner before the board")
        << mornix << "d2 k12 k13"
        << "k23" << QStringList{lines({mornixMove(3, 1, 2, 3), "移动成功！", board("空", "空", "2、1")})};
    QTest::newRow("a move off a solved board")
        << mornix << "d2 k12 k13 k23"
        << "k32" << QStringList{lines({mornixMove(4, 1, 3, 2), board("空", "1", "2")})};
    QTest::newRow("a disk-count button: the new board") << mornix << "k13"
                                                        << "d5" << QStringList{board("5、4、3、2、1")};

    // Each press says what it brought: in Mornix the trace lines written since the
    // press before, in their order, the move last.
    QTest::newRow("demonstration, Mornix")
        << mornix << "d2"
        << "t5"
        << QStringList{"敲空格键。",
                       press,
                       lines({call(1, "2, 1, 3, 2"), call(2, "1, 1, 2, 3"), execution(1, "1, 1, 2, 3", 2),
                              mornixMove(1, 1, 1, 2)}),
                       press,
                       mornixMove(2, 2, 1, 3),
                       press,
                       lines({call(3, "1, 2, 3, 1"), execution(2, "1, 2, 3, 1", 3), mornixMove(3, 1, 2, 3),
                              "移动成功！"}),
                       press,
                       execution(3, "2, 1, 3, 2", 1),
                       press,
                       board("2、1")};
    QTest::newRow("demonstration, Tarvel") << tarvel << "d2"
                                           << "t4"
                                           << QStringList{"敲空格键。",
                                                          press,
                                                          tarvelMove(1, 1, 1, 2),
                                                          press,
                                                          tarvelMove(2, 2, 1, 3),
                                                          press,
                                                          lines({tarvelMove(3, 1, 2, 3), "移动成功！"}),
                                                          press,
                                                          board("2、1")};
}

void NarrationTest::eachEventIsSaidInTheWindowsWords()
{
    QFETCH(const Edition*, edition);
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QStringList, said);
    FakeForm form(*edition);
    heard(form, before);
    QCOMPARE(heard(form, script), said);
}

QTEST_GUILESS_MAIN(NarrationTest)
#include "NarrationTest.moc"
