// Commands that run other work: the macro (in sequence, stopping at the first failure, abort
// between steps), the function command, and the watcher that waits for a set of commands.
#include "commands/engine/qzorrunfunctioncommand.h"
#include "commands/qzormacrocommand.h"
#include "commands/qzortaskwatcher.h"
#include "testcommands.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Outcomes = QList<int>;

// A list of derived pointers does not convert to a list of base pointers, so each is appended
// singly. The copies share ownership, and the tests go on inspecting the same objects that the
// macro runs.
QList<QSharedPointer<QZORCommand>> asCommands(const QList<QSharedPointer<TestCommand>> &tests)
{
    QList<QSharedPointer<QZORCommand>> commands;
    for (const auto &test : tests)
        commands.append(test);
    return commands;
}

} // namespace

// The commands are executed directly on the test thread, without a manager, so results and signals
// can be checked as soon as execute() returns.
class tst_QZORMacroCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // expectedRuns holds one entry for each step, and 0 marks a step that was never reached: when
    // the second of three fails, the runs are 1, 1, 0 and the macro returns 1.
    void macroRunsInOrderAndStopsAtTheFirstFailure_data()
    {
        QTest::addColumn<Outcomes>("outcomes");
        QTest::addColumn<QList<int>>("expectedRuns");
        QTest::addColumn<int>("expectedStatus");

        QTest::newRow("empty") << Outcomes{} << QList<int>{} << 0;
        QTest::newRow("all succeed") << Outcomes{TestCommand::Succeed, TestCommand::Succeed, TestCommand::Succeed}
                                     << QList<int>{1, 1, 1} << 0;
        QTest::newRow("second fails") << Outcomes{TestCommand::Succeed, TestCommand::Fail, TestCommand::Succeed}
                                      << QList<int>{1, 1, 0} << 1;
        // An exception leaving a step counts like a failure: the macro returns 1 and the next step
        // is skipped, but nothing escapes from execute().
        QTest::newRow("first throws") << Outcomes{TestCommand::ThrowOther, TestCommand::Succeed} << QList<int>{1, 0}
                                      << 1;
    }

    void macroRunsInOrderAndStopsAtTheFirstFailure()
    {
        QFETCH(Outcomes, outcomes);
        QFETCH(QList<int>, expectedRuns);
        QFETCH(int, expectedStatus);

        QList<QSharedPointer<TestCommand>> steps;
        QStringList order;
        for (int i = 0; i < outcomes.size(); ++i) {
            auto step = QSharedPointer<TestCommand>::create(TestCommand::Outcome(outcomes.at(i)));
            // The index is captured by value, since the loop has moved on by the time the step
            // runs.
            step->setWork([&order, i] { order.append(QString::number(i)); });
            steps.append(step);
        }
        QZORMacroCommand macro;
        macro.setCommands(asCommands(steps));
        QSignalSpy finished(&macro, &QZORCommand::finished);

        QCOMPARE(macro.execute(), ZOR_Status(expectedStatus));

        QList<int> runs;
        for (const auto &step : steps)
            runs.append(step->runs());
        QCOMPARE(runs, expectedRuns);
        // One signal for the macro itself, whether it was empty, succeeded or stopped early.
        QCOMPARE(finished.count(), 1);
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(steps.at(i)->isFinished(), expectedRuns.at(i) == 1); // each ran step finished itself
        QStringList expectedOrder;
        // Takes the leading steps that ran: runs of 1, 1, 0 give "0", "1". The failing step is
        // included because its work is done before its outcome is reported.
        for (int i = 0; i < expectedRuns.size() && expectedRuns.at(i); ++i)
            expectedOrder.append(QString::number(i));
        QCOMPARE(order, expectedOrder);
        QCOMPARE(macro.name(), QStringLiteral("Macro Command"));
    }

    void macroAbortedBetweenStepsStopsAndSucceeds()
    {
        QZORMacroCommand macro;
        auto first = QSharedPointer<TestCommand>::create();
        auto second = QSharedPointer<TestCommand>::create();
        auto third = QSharedPointer<TestCommand>::create();
        // Aborts from inside the first step, so the macro finds the request when that step returns
        // and before it starts the second.
        first->setWork([&macro] { macro.abort(); });
        macro.setCommands(asCommands({first, second, third}));
        QSignalSpy secondAborted(second.data(), &QZORCommand::aborted);

        // Success, because the step that ran succeeded. An abort before execute() gives 1 instead,
        // as the next test shows.
        QCOMPARE(macro.execute(), ZOR_Status(0));

        QCOMPARE(first->runs(), 1);
        QCOMPARE(second->runs(), 0);
        QCOMPARE(third->runs(), 0);
        QCOMPARE(secondAborted.count(), 1);
        // The abort is passed on to the steps that have not run, so anyone watching them learns
        // that they will not.
        QVERIFY(second->isAborted() && third->isAborted());
        QVERIFY(macro.isFinished());
    }

    void macroAbortedBeforeItRunsRunsNothing()
    {
        QZORMacroCommand macro;
        auto step = QSharedPointer<TestCommand>::create();
        macro.setCommands(asCommands({step}));
        macro.abort();
        QCOMPARE(macro.execute(), ZOR_Status(1));
        QCOMPARE(step->runs(), 0);
        QVERIFY(step->isAborted());
    }

    void macroStreamsOnlyTheBaseFrames()
    {
        QZORMacroCommand full;
        // Held as a base pointer, so it can go into the macro's list without asCommands().
        const QSharedPointer<QZORCommand> step(new TestCommand);
        full.setCommands({step});
        QZORMacroCommand empty;
        QByteArray a, b;
        {
            QDataStream out(&a, QIODevice::WriteOnly);
            full.saveConfiguration(out);
        }
        {
            QDataStream out(&b, QIODevice::WriteOnly);
            empty.saveConfiguration(out);
        }
        QCOMPARE(a.size(), b.size());
        // 21 bytes with or without a step: the contained commands leave no trace in the saved
        // configuration.
        QCOMPARE(a.size(), 16 + 4 + 1);
    }

    // An empty function still emits once, with an invalid QVariant, so listeners always get an
    // answer unless the command was aborted or the function threw. An aborted command emits
    // nothing.
    void functionCommandHandsBackItsValue_data()
    {
        QTest::addColumn<bool>("withFunction");
        QTest::addColumn<bool>("abortFirst");
        QTest::addColumn<int>("emissions");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("function") << true << false << 1 << QVariant(QStringLiteral("forty-two"));
        QTest::newRow("empty function") << false << false << 1 << QVariant();
        QTest::newRow("aborted first") << true << true << 0 << QVariant();
    }

    void functionCommandHandsBackItsValue()
    {
        QFETCH(bool, withFunction);
        QFETCH(bool, abortFirst);
        QFETCH(int, emissions);
        QFETCH(QVariant, value);

        int calls = 0;
        // Stays empty in the row without a function, and calling an empty std::function would
        // throw. The command is expected to succeed all the same.
        std::function<QVariant()> function;
        if (withFunction)
            function = [&calls] {
                ++calls;
                return QVariant(QStringLiteral("forty-two"));
            };
        QZORRunFunctionCommand command(function);
        QSignalSpy returned(&command, &QZORRunFunctionCommand::valueReturned);
        if (abortFirst)
            command.abort();

        const ZOR_Status status = command.execute();

        QCOMPARE(returned.count(), emissions);
        // Guarded because first() may not be called on an empty list, which is what the spy holds
        // in the aborted row.
        if (emissions)
            QCOMPARE(returned.first().first(), value);
        QCOMPARE(calls, emissions && withFunction ? 1 : 0);
        QCOMPARE(status, ZOR_Status(abortFirst ? 1 : 0));
        QCOMPARE(command.name(), QStringLiteral("Function Command"));
    }

    void functionThatThrowsReturnsNothingAndFails()
    {
        // The return type is spelled out because a body that only throws would be deduced as void.
        QZORRunFunctionCommand command([]() -> QVariant { throw std::runtime_error("no value"); });
        QSignalSpy returned(&command, &QZORRunFunctionCommand::valueReturned);
        // The exception is turned into status 1. No value is announced, yet the command still
        // counts as finished.
        QCOMPARE(command.execute(), ZOR_Status(1));
        QCOMPARE(returned.count(), 0);
        QVERIFY(command.isFinished());
    }

    void watcherSignalsOnceAllAreDone()
    {
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), stranger = QUuid::createUuid();
        QZORTaskWatcher watcher;
        QSignalSpy done(&watcher, &QZORTaskWatcher::allTasksCompleted);

        // Nothing watched: every mark reports completion.
        watcher.markCompleted(a);
        watcher.markCompleted(a);
        QCOMPARE(done.count(), 2);
        done.clear();

        // The watcher now waits for exactly these two ids, in whatever order they are reported.
        watcher.watch({a, b});
        watcher.markCompleted(a);
        QCOMPARE(done.count(), 0);
        // An unknown id and a repeated one change nothing. A simple countdown from 2 would have
        // reached zero here, with b still missing.
        watcher.markCompleted(stranger);
        watcher.markCompleted(a);
        QCOMPARE(done.count(), 0);
        watcher.markCompleted(b);
        QCOMPARE(done.count(), 1);
    }

    void watcherFollowsFinishedCommands()
    {
        QZORTaskWatcher watcher;
        QSignalSpy done(&watcher, &QZORTaskWatcher::allTasksCompleted);
        auto one = QSharedPointer<TestCommand>::create();
        // Being done is not the same as succeeding: the failed command counts towards completion
        // as well.
        auto two = QSharedPointer<TestCommand>::create(TestCommand::Fail);
        watcher.watch({one->id(), two->id()});
        // Everything lives on this thread, so the lambda runs inside execute() and the count can
        // be checked right after each call.
        for (const auto &command : {one, two})
            connect(command.data(), &QZORCommand::finished, &watcher,
                    [&watcher](ZOR_Status, QUuid id) { watcher.markCompleted(id); });
        one->execute();
        QCOMPARE(done.count(), 0);
        two->execute();
        QCOMPARE(done.count(), 1);
    }
};

QTEST_MAIN(tst_QZORMacroCommand)
#include "tst_qzormacrocommand.moc"
