// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"
#include "TestEditions.h"

#include "recursion/CallLog.h"
#include "recursion/Solver.h"

#include <QTest>

using Lines = std::vector<std::string>;

// Runs the solver and compares the call lines in List2 with the execution lines in List3. A call
// is numbered when it is entered and gets its execution line when it finishes, so the two lists
// hold the same calls in different orders. The suffix of an execution line gives the number of its
// call line, and callLineNamed reads that number back. The form is reset by a disk-count click
// before a further trace, since used call slots would otherwise carry over.
class CallLogTest : public QObject {
    Q_OBJECT

private slots:
    void traceReadsAsInTheLesson_data();
    void traceReadsAsInTheLesson();
    void fourDiskTraceNumbersPastNine();
    void fiveDisksFillEachSlotOnce();
    void plainSolverWritesNoTrace();
    void unmatchedExecutionLineHasNoSuffix();
    void executionLineNamesItsCallLine_data();
    void executionLineNamesItsCallLine();
    void eachExecutionLineNamesTheCallItFinishes();
};

void CallLogTest::traceReadsAsInTheLesson_data()
{
    QTest::addColumn<QList<int>>("traces"); // disk counts, each selected and traced in turn; the last is read
    QTest::addColumn<Lines>("calls");
    QTest::addColumn<Lines>("executions");
    const Lines twoDiskCalls{"  1 调用Hanno( 2, 1, 3, 2)", "  2 调用Hanno( 1, 1, 2, 3)",
                             "  3 调用Hanno( 1, 2, 3, 1)"};
    const Lines twoDiskExecutions{"  1 执行Hanno( 1, 1, 2, 3)对应第  2次调用",
                                  "  2 执行Hanno( 1, 2, 3, 1)对应第  3次调用",
                                  "  3 执行Hanno( 2, 1, 3, 2)对应第  1次调用"};
    QTest::newRow("2 disks") << QList<int>{2} << twoDiskCalls << twoDiskExecutions;
    // The reset forgets the earlier trace's calls: none of them is matched again.
    QTest::newRow("2 disks after a 4-disk trace") << QList<int>{4, 2} << twoDiskCalls << twoDiskExecutions;
    // Hanno( 1, 1, 3, 2) is called twice, as calls 3 and 7. The arguments alone cannot tell them
    // apart, so the first execution must take call 3 and the later one call 7.
    QTest::newRow("3 disks")
        << QList<int>{3}
        << Lines{"  1 调用Hanno( 3, 1, 3, 2)", "  2 调用Hanno( 2, 1, 2, 3)", "  3 调用Hanno( 1, 1, 3, 2)",
                 "  4 调用Hanno( 1, 3, 2, 1)", "  5 调用Hanno( 2, 2, 3, 1)", "  6 调用Hanno( 1, 2, 1, 3)",
                 "  7 调用Hanno( 1, 1, 3, 2)"}
        << Lines{"  1 执行Hanno( 1, 1, 3, 2)对应第  3次调用", "  2 执行Hanno( 1, 3, 2, 1)对应第  4次调用",
                 "  3 执行Hanno( 2, 1, 2, 3)对应第  2次调用", "  4 执行Hanno( 1, 2, 1, 3)对应第  6次调用",
                 "  5 执行Hanno( 1, 1, 3, 2)对应第  7次调用", "  6 执行Hanno( 2, 2, 3, 1)对应第  5次调用",
                 "  7 执行Hanno( 3, 1, 3, 2)对应第  1次调用"};
}

Q_DECLARE_METATYPE(Lines)

void CallLogTest::traceReadsAsInTheLesson()
{
    QFETCH(QList<int>, traces);
    QFETCH(Lines, calls);
    QFETCH(Lines, executions);
    FakeForm form(mornixEdition);
    for (const int n : traces) {
        form.click(diskCountButton(n));
        Hanno(form.f, static_cast<std::int16_t>(n), 1, 3, 2);
    }
    const int disks = traces.back();
    QCOMPARE(form.lines(Control::List2), calls);
    QCOMPARE(form.lines(Control::List3), executions);
    // Slot 0 stays empty, so that a slot has the same number as its call line.
    QVERIFY(form.f.callKeys[0].empty());
    QCOMPARE(form.f.callKeys[1], std::string(" ").append(std::to_string(disks)) + ", 1, 3, 2");
}

void CallLogTest::fourDiskTraceNumbersPastNine()
{
    FakeForm form(mornixEdition);
    Hanno(form.f, 4, 1, 3, 2);
    QCOMPARE(form.lines(Control::List2).size(), 15u);
    // Call 1 is the whole problem and calls 2 to 8 are its first half. Call 9 opens the second
    // half, which makes call 10 the first one below it.
    QCOMPARE(form.lines(Control::List2)[9], " 10 调用Hanno( 2, 2, 1, 3)");
    QCOMPARE(form.lines(Control::List3)[7], "  8 执行Hanno( 1, 2, 3, 1)对应第 11次调用");
}

void CallLogTest::fiveDisksFillEachSlotOnce()
{
    FakeForm form(mornixEdition);
    form.click(Control::Option5);
    Hanno(form.f, 5, 1, 3, 2);
    // Five disks make 2^5 - 1 = 31 calls. Each of their slots is matched once, and the slots above
    // stay unused.
    for (int i = 1; i < callSlots; ++i)
        QCOMPARE(form.f.callUsed[static_cast<std::size_t>(i)], i <= 31 ? 1 : 0);
    QCOMPARE(form.f.callUsed[0], 0);
    QCOMPARE(form.lines(Control::List3).size(), 31u);
    for (const std::string& line : form.lines(Control::List3)) {
        const auto first = line.find("对应第");
        QVERIFY(first != std::string::npos);
        // A second suffix would mean that one execution had been matched to two calls.
        QCOMPARE(line.find("对应第", first + 1), std::string::npos);
    }
    QCOMPARE(form.lines(Control::List1).size(), 31u);
    QCOMPARE(form.where(), "33333");
}

// The same solver on this edition moves the disks but must leave both trace lists and the call
// keys empty.
void CallLogTest::plainSolverWritesNoTrace()
{
    FakeForm form(tarvelEdition);
    Hanno(form.f, 4, 1, 3, 2);
    QVERIFY(form.lines(Control::List2).empty());
    QVERIFY(form.lines(Control::List3).empty());
    QVERIFY(form.f.callKeys[1].empty());
    QCOMPARE(form.where(), "3333");
}

void CallLogTest::unmatchedExecutionLineHasNoSuffix()
{
    FakeForm form(mornixEdition);
    // Called with no call recorded before it, so there is no slot to match and the line ends after
    // its arguments.
    recorddorecuive(form.f, 2, 1, 3, 2);
    QCOMPARE(form.lines(Control::List3), Lines{"  1 执行Hanno( 2, 1, 3, 2)"});
}

void CallLogTest::executionLineNamesItsCallLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("callLine"); // 0: none
    const struct {
        const char* name;
        const char* line;
        int callLine;
    } rows[] = {
        {"as written", "  1 执行Hanno( 1, 1, 3, 2)对应第  3次调用", 3},
        {"past nine", "  8 执行Hanno( 1, 2, 3, 1)对应第 11次调用", 11},
        {"no blank", "对应第7次调用", 7},
        {"a tab and a blank", "对应第\t 5次调用", 5},
        {"several: the first", "  1 执行Hanno( 1, 1, 2, 3)对应第 14次调用对应第  8次调用", 14},
        {"an unclosed one, then one", "对应第 3次对应第 4次调用", 4},
        {"none named", "  1 执行Hanno( 2, 1, 3, 2)", 0},
        {"a call line", "  1 调用Hanno( 2, 1, 3, 2)", 0},
        {"no number", "对应第  次调用", 0},
        {"a wide blank", "对应第\u3000 4次调用", 0},
        {"beyond an int", "对应第 99999999999次调用", 0},
        {"empty", "", 0},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.line) << r.callLine;
}

void CallLogTest::executionLineNamesItsCallLine()
{
    QFETCH(QString, line);
    QFETCH(int, callLine);
    QCOMPARE(callLineNamed(line.toStdString()), callLine);
}

void CallLogTest::eachExecutionLineNamesTheCallItFinishes()
{
    FakeForm form(mornixEdition);
    form.click(Control::Option5);
    Hanno(form.f, 5, 1, 3, 2);
    const Lines& calls = form.lines(Control::List2);
    for (const std::string& line : form.lines(Control::List3)) {
        const int named = callLineNamed(line);
        // Checked before it is used as an index; on failure QVERIFY2 leaves the test here.
        QVERIFY2(named >= 1 && named <= static_cast<int>(calls.size()), line.c_str());
        // Call lines count from 1, the vector from 0.
        const std::string call = calls[static_cast<std::size_t>(named - 1)];
        // Runs from the name to the end of the call line, for example "Hanno( 1, 1, 3, 2)". Calls
        // with equal arguments would pass for one another here; the 3-disk trace above settles
        // which is which.
        const std::string arguments = call.substr(call.find("Hanno("));
        QVERIFY2(line.find(arguments) != std::string::npos, (line + " / " + call).c_str());
    }
}

QTEST_GUILESS_MAIN(CallLogTest)
#include "CallLogTest.moc"
