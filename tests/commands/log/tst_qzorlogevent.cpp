// The log event's type number is registered once per process and is the same on every
// thread, even when the first uses race.
#include "commands/log/qzorlogevent.h"
#include "commands/qzorcommandevent_p.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

class tst_QZORLogEvent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstUsesOnSeveralThreadsAgree()
    {
        // Nothing in this program has used either event before this test.
        constexpr int kThreads = 8;
        // The two semaphores form a starting gate. Each thread releases ready once and then blocks
        // on go; the test takes all 8 ready permits before it hands out 8 go permits, so the first
        // uses fall close together.
        QSemaphore ready;
        QSemaphore go;
        std::array<int, kThreads> logTypes{};
        std::array<int, kThreads> commandTypes{};
        std::vector<QThread *> threads;
        for (int i = 0; i < kThreads; ++i) {
            // The index is captured by value because the loop goes on changing it. Each thread
            // writes only its own array slots, so the arrays need no lock.
            threads.push_back(QThread::create([&, i] {
                ready.release();
                go.acquire();
                QZORLogEvent event(QStringLiteral("line"), QZORLogLevel(4));
                logTypes[i] = event.type();
                commandTypes[i] = QZORCommandEvent::registeredEventType();
            }));
            threads.back()->start();
        }
        ready.acquire(kThreads);
        go.release(kThreads);
        // The threads use this function's locals by reference, and their results may be read only
        // after wait() has returned.
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(5000));
            delete thread;
        }
        for (int i = 0; i < kThreads; ++i) {
            QCOMPARE(logTypes[i], int(QZORLogEvent::registeredEventType()));
            QCOMPARE(commandTypes[i], int(QZORCommandEvent::registeredEventType()));
        }
        // Two events sharing a number could not be told apart by type(), and numbers below
        // QEvent::User belong to Qt itself.
        QVERIFY(QZORLogEvent::registeredEventType() != QZORCommandEvent::registeredEventType());
        QVERIFY(QZORLogEvent::registeredEventType() >= QEvent::User);
    }

    void carriesCopiesOfTextAndLevel()
    {
        QString text = QStringLiteral("engine said");
        QZORLogEvent event(text, QZORLogLevel(7));
        // Changing the caller's string afterwards must not reach the event, which still holds
        // "engine said".
        text.append(QStringLiteral(" more"));
        QCOMPARE(event.getMessage(), QStringLiteral("engine said"));
        QCOMPARE(event.getLevel().level(), 7);

        QZORLogEvent copy(event);
        event.setMessage(QStringLiteral("changed"));
        event.setLevel(QZORLogLevel(3));
        QCOMPARE(copy.getMessage(), QStringLiteral("engine said"));
        QCOMPARE(copy.getLevel().level(), 7);
        QCOMPARE(copy.type(), QZORLogEvent::registeredEventType());

        // Assignment replaces both values: the copy goes from "engine said" and 7 to "changed" and
        // 3.
        copy = event;
        QCOMPARE(copy.getMessage(), QStringLiteral("changed"));
        QCOMPARE(copy.getLevel().level(), 3);
    }
};

QTEST_MAIN(tst_QZORLogEvent)
#include "tst_qzorlogevent.moc"
