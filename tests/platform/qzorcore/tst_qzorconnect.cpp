// Connections by signature strings, and the delayed connection that merges a burst of
// signals into one call.
#include <qzorcore/qzorconnect.h>

#include <QSignalSpy>
#include <QtTest>

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void changed();
    void valued(int);
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    int last = 0;
public slots:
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
private slots:
    void connectAndDisconnectBySignature()
    {
        Emitter e;
        Receiver r;
        QVERIFY(QZORConnect(&e, SIGNAL(valued(int)), &r, SLOT(onValued(int))));
        emit e.valued(7);
        QCOMPARE(r.calls, 1);
        QCOMPARE(r.last, 7);
        QVERIFY(QZORDisconnect(&e, SIGNAL(valued(int)), &r, SLOT(onValued(int))));
        emit e.valued(8);
        QCOMPARE(r.calls, 1);
    }

    void queuedConnectionWaitsForTheLoop()
    {
        Emitter e;
        Receiver r;
        QVERIFY(QZORConnect(&e, SIGNAL(changed()), &r, SLOT(onChanged()), Qt::QueuedConnection));
        emit e.changed();
        QCOMPARE(r.calls, 0);
        QTRY_COMPARE(r.calls, 1);
    }

    void badSignaturesFail()
    {
        Emitter e;
        Receiver r;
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
        QVERIFY(QZORTimedConnect(&e, SIGNAL(changed()), &r, SLOT(onChanged()), 50));  // again: still one
        for (int i = 0; i < 5; ++i)
            emit e.changed();
        QCOMPARE(r.calls, 0);  // never at once
        QTRY_COMPARE(r.calls, 1);
        QTest::qWait(120);
        QCOMPARE(r.calls, 1);

        emit e.changed();
        QTRY_COMPARE(r.calls, 2);
    }

    void timedDisconnectStopsPendingCalls()
    {
        Emitter e;
        Receiver r;
        QVERIFY(QZORTimedConnect(&e, SIGNAL(changed()), &r, SLOT(onChanged()), 30));
        emit e.changed();
        QVERIFY(QZORTimedDisconnect(&e, SIGNAL(changed()), &r, SLOT(onChanged())));
        emit e.changed();
        QTest::qWait(100);
        QCOMPARE(r.calls, 0);
        QVERIFY(!QZORTimedDisconnect(&e, SIGNAL(changed()), &r, SLOT(onChanged())));
    }
};

QTEST_GUILESS_MAIN(tst_Connect)
#include "tst_qzorconnect.moc"
