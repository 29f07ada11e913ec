// The log status bar takes messages from any thread and shows them on its own.
#include <qzorlog/qzorlogstatusbar.h>

#include <QApplication>
#include <QThread>
#include <QtTest>

class TestLogStatusBar : public QObject
{
    Q_OBJECT
private slots:
    // The lambda holds the bar by reference, so the worker must finish before the bar goes out of
    // scope.
    void messageFromAWorkerThread()
    {
        QZORLogStatusBar bar;
        QThread *worker = QThread::create([&bar] { bar.postMessage("Features read: 500", 0); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        // QTRY_COMPARE runs the event loop while it waits, which lets the posted message arrive.
        QTRY_COMPARE(bar.currentMessage(), QString("Features read: 500"));
    }

    void postingReturnsBeforeShowing()
    {
        QZORLogStatusBar bar;
        bar.postMessage("later", 0);
        // No events have run since the post, so the bar is still empty even though it was posted
        // from its own thread.
        QCOMPARE(bar.currentMessage(), QString());
        QTRY_COMPARE(bar.currentMessage(), QString("later"));
    }

    void timeoutClearsTheMessage()
    {
        QZORLogStatusBar bar;
        // The 300 ms must outlast the polling of the next line, or the message could vanish
        // unseen.
        bar.postMessage("brief", 300);
        QTRY_COMPARE(bar.currentMessage(), QString("brief"));
        QTRY_COMPARE(bar.currentMessage(), QString());
    }

    void messageForADeletedBarIsDropped()
    {
        auto *bar = new QZORLogStatusBar;
        bar->postMessage("never shown", 0);
        delete bar;
        // Gives anything still queued for the deleted bar its chance to run; the test passes by
        // not crashing.
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestLogStatusBar)
#include "tst_qzorlogstatusbar.moc"
