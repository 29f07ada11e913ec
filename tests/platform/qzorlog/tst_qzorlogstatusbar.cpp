// The log status bar takes messages from any thread and shows them on its own.
#include <qzorlog/qzorlogstatusbar.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

class tst_LogStatusBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void messageFromAWorkerThread()
    {
        QZORLogStatusBar bar;
        QThread *worker = QThread::create([&bar] { bar.postMessage("Features read: 500", 0); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QTRY_COMPARE(bar.currentMessage(), QString("Features read: 500"));
    }

    void postingReturnsBeforeShowing()
    {
        QZORLogStatusBar bar;
        bar.postMessage("later", 0);
        QCOMPARE(bar.currentMessage(), QString());
        QTRY_COMPARE(bar.currentMessage(), QString("later"));
    }

    void timeoutClearsTheMessage()
    {
        QZORLogStatusBar bar;
        // Followed through the bar's own signal: polling could miss a message that a stalled
        // test thread sees only after its time is up.
        QSignalSpy changed(&bar, &QStatusBar::messageChanged);
        QElapsedTimer clock;
        clock.start();
        bar.postMessage("brief", 300);
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(clock.elapsed() >= 280); // the timer's slack allows a few percent early
        QCOMPARE(changed.at(0).at(0).toString(), QString("brief"));
        QCOMPARE(changed.at(1).at(0).toString(), QString());
        QCOMPARE(bar.currentMessage(), QString());
    }

    void messageForADeletedBarIsDropped()
    {
        auto *bar = new QZORLogStatusBar;
        bar->postMessage("never shown", 0);
        delete bar;
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(tst_LogStatusBar)
#include "tst_qzorlogstatusbar.moc"
