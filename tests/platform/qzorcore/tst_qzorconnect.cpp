// Connections by signature strings, and the delayed connection that merges a burst of
// signals into one call.
#include <qzorcore/qzorconnect.h>

#include <QSignalSpy>
#include <QtTest>

class Emitter : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void changed();
    void valued(int);
};

// Counts calls and keeps the last value, so a test can tell a missing call from a repeated one.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    int last = 0;
public Q_SLOTS:
    void onChanged() { ++calls; }
    void onValued(int v)
    {
        ++calls;
        last = v;
    }
};

class tst_Connect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void connectAndDisconnectBySignature()
    {
        Emitter e;
        Receiver r;
        QVERIFY(QZORConnect(&e, SIGNAL(valued(int)), &r, SLOT(onValued(int))));
        Q_EMIT e.valued(7);
        QCOMPARE(r.calls, 1);
        QCOMPARE(r.last, 7);
        QVERIFY(QZORDisconnect(&e, SIGNAL(valued(int)), &r, SLOT(onValued(int))));
        Q_EMIT e.valued(8);
        // The count is still 1 after a second signal, which shows that the disconnect took effect.
        QCOMPARE(r.calls, 1);
    }

    void queuedConnectionWaitsForTheLoop()
    {
        Emitter e;
        Receiver r;
        QVERIFY(QZORConnect(&e, SIGNAL(changed()), &r, SLOT(onChanged()), Qt::QueuedConnection));
        Q_EMIT e.changed();
        // A queued call is only posted as an event, so nothing has arrived until QTRY_COMPARE runs
        // the event loop.
        QCOMPARE(r.calls, 0);
        QTRY_COMPARE(r.calls, 1);
    }

    void badSignaturesFail()
    {
        Emitter e;
        Receiver r;
        // The expected warning must be announced before the call that prints it. Null senders and
        // receivers are refused as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such signal"));
        QVERIFY(!QZORConnect(&e, SIGNAL(missing()), &r, SLOT(onChanged())));
        QVERIFY(!QZORConnect(nullptr, SIGNAL(changed()), &r, SLOT(onChanged())));
        QVERIFY(!QZORTimedConnect(&e, SIGNAL(changed()), nullptr, SLOT(onChanged()), 10));
    }

    void timedConnectionMergesABurst()
    {
        Emitter e;
        Receiver r;
        QVERIFY(QZORTimedConnect(&e, SIGNAL(changed()), &r, SLOT(onChanged()), 50));
        // A second identical request succeeds but must not add a second connection, or the burst
        // would arrive twice.
        QVERIFY(QZORTimedConnect(&e, SIGNAL(changed()), &r, SLOT(onChanged()), 50)); // again: still one
        for (int i = 0; i < 5; ++i)
            Q_EMIT e.changed();
        QCOMPARE(r.calls, 0); // never at once
        QTRY_COMPARE(r.calls, 1);
        // 120 ms is more than two delays of 50 ms, long enough for a stray second call to show up.
        QTest::qWait(120);
        QCOMPARE(r.calls, 1);

        // The connection survives its first delivery, so a later signal starts a new delay and
        // gives a second call.
        Q_EMIT e.changed();
        QTRY_COMPARE(r.calls, 2);
    }

    void timedDisconnectStopsPendingCalls()
    {
        Emitter e;
        Receiver r;
        QVERIFY(QZORTimedConnect(&e, SIGNAL(changed()), &r, SLOT(onChanged()), 30));
        Q_EMIT e.changed();
        // The first signal has already started the 30 ms delay, so disconnecting must cancel that
        // pending call as well as ignore later signals.
        QVERIFY(QZORTimedDisconnect(&e, SIGNAL(changed()), &r, SLOT(onChanged())));
        Q_EMIT e.changed();
        QTest::qWait(100);
        QCOMPARE(r.calls, 0);
        // Nothing is left to disconnect, which is reported as false.
        QVERIFY(!QZORTimedDisconnect(&e, SIGNAL(changed()), &r, SLOT(onChanged())));
    }
};

QTEST_GUILESS_MAIN(tst_Connect)
#include "tst_qzorconnect.moc"
