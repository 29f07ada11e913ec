// The log manager: thresholds per context, the detailed-diagnostics switch, delivery to the
// views registered for a context, and lines written from several threads at once.
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>

#include <QApplication>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <functional>

namespace {

// One delivered line, with a note of whether log() ran on the thread the view belongs to.
struct Line
{
    QString text;
    int level;
    bool onOwnThread;
};

// Keeps what the manager delivers instead of showing it. The list has no lock, so it relies on
// log() running on the view's own thread, which the test with many threads checks.
class RecordingView : public QZORLogWidget
{
public:
    using QZORLogWidget::QZORLogWidget;
    void log(const QString &message, const QZORLogLevel &level) override
    {
        lines.append({message, level.level(), QThread::currentThread() == thread()});
        displayMessage(message, level);
    }
    QStringList texts() const
    {
        QStringList t;
        for (const Line &l : lines)
            t << l.text;
        return t;
    }
    QList<Line> lines;

private:
    void displayMessage(const QString &, const QZORLogLevel &) override {}
};

// The manager is shared by all tests here, so thresholds, registrations and indentation carry over
// from one to the next unless they are undone.
QZORLogManager *mgr()
{
    return QZORLogManager::instance();
}

using Op = std::function<void(const QString &, const QString &)>;

} // namespace

// Lets a std::function travel in a QVariant, which the Op column and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Op)

class tst_LogManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Resets the thresholds and the switch only. Registrations are not touched here; they end when
    // a test's views are destroyed.
    void init()
    {
        mgr()->resetLogLevels();
        mgr()->setDetailedDiagnostics(false);
    }

    void defaultThresholdIsInformation()
    {
        QCOMPARE(mgr()->logLevel().level(), int(QZORLogLevel::INFORM));
        QVERIFY(!mgr()->isLogged(QZORLogLevel::DEBUG));
        QVERIFY(mgr()->isLogged(QZORLogLevel::INFORM));
        QVERIFY(mgr()->isLogged(QZORLogLevel::FATAL, "zorobj"));
        QVERIFY(!mgr()->detailedDiagnostics());
    }

    void detailedDiagnosticsOpenDebugLines()
    {
        mgr()->setDetailedDiagnostics(true);
        QVERIFY(mgr()->detailedDiagnostics());
        QCOMPARE(mgr()->logLevel().level(), int(QZORLogLevel::DEBUG));
        QVERIFY(mgr()->isLogged(QZORLogLevel::DEBUG, "zorobj"));
        // The switch lowers the threshold to DEBUG and no further, so trace lines stay shut.
        QVERIFY(!mgr()->isLogged(QZORLogLevel::TRACE, "zorobj"));

        // A context told to write errors only has no detailed diagnostics.
        mgr()->setLogLevel(QZORLogLevel::ERROR, "render");
        QVERIFY(!mgr()->detailedDiagnostics("render"));
        QVERIFY(!mgr()->isLogged(QZORLogLevel::DEBUG, "render"));
    }

    void contextsFallBackToTheEmptyContext()
    {
        // "status" has no level of its own and takes WARN from the empty context, so INFORM is
        // refused there. "zorobj" keeps its own TRACE although the empty context is stricter.
        mgr()->setLogLevel(QZORLogLevel::WARN);
        mgr()->setLogLevel(QZORLogLevel::TRACE, "zorobj");
        QCOMPARE(mgr()->logLevel("status").level(), int(QZORLogLevel::WARN));
        QCOMPARE(mgr()->logLevel("zorobj").level(), int(QZORLogLevel::TRACE));
        QVERIFY(mgr()->isLogged(QZORLogLevel::TRACE, "zorobj"));
        QVERIFY(!mgr()->isLogged(QZORLogLevel::INFORM, "status"));
    }

    void operationsWriteTheirLevel_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("level");
        // The rows run after this function has returned, so each lambda copies the pointer rather
        // than referring to the local variable.
        QZORLogManager *m = mgr();
        QTest::newRow("trace") << Op([m](auto &t, auto &c) { m->logTrace(t, c); }) << int(QZORLogLevel::TRACE);
        QTest::newRow("debug") << Op([m](auto &t, auto &c) { m->logDebug(t, c); }) << int(QZORLogLevel::DEBUG);
        // Several operations share a level: detail writes at DEBUG, status and notice at INFORM,
        // failure at ERROR. The column holds the level expected at the view, whatever the
        // operation is called.
        QTest::newRow("detail") << Op([m](auto &t, auto &c) { m->logDetail(t, c); }) << int(QZORLogLevel::DEBUG);
        QTest::newRow("info") << Op([m](auto &t, auto &c) { m->logInfo(t, c); }) << int(QZORLogLevel::INFORM);
        QTest::newRow("warning") << Op([m](auto &t, auto &c) { m->logWarning(t, c); }) << int(QZORLogLevel::WARN);
        QTest::newRow("error") << Op([m](auto &t, auto &c) { m->logError(t, c); }) << int(QZORLogLevel::ERROR);
        QTest::newRow("fatal") << Op([m](auto &t, auto &c) { m->logFatal(t, c); }) << int(QZORLogLevel::FATAL);
        QTest::newRow("status") << Op([m](auto &t, auto &c) { m->logStatus(t, c); }) << int(QZORLogLevel::INFORM);
        QTest::newRow("notice") << Op([m](auto &t, auto &c) { m->logNotice(t, c); }) << int(QZORLogLevel::INFORM);
        QTest::newRow("failure") << Op([m](auto &t, auto &c) { m->logFailure(t, c); }) << int(QZORLogLevel::ERROR);
        QTest::newRow("at a level") << Op([m](auto &t, auto &c) { m->log(QZORLogLevel::WARN_BOLD, t, c); })
                                    << int(QZORLogLevel::WARN_BOLD);
    }

    void operationsWriteTheirLevel()
    {
        QFETCH(Op, op);
        QFETCH(int, level);
        RecordingView view;
        mgr()->registerLogWidget(&view, "zorobj");

        // The threshold is inclusive and compared as a number. For logInfo, a threshold of INFORM
        // lets the line through and INFORM + 1 stops it, so exactly one of the two lines arrives.
        // The raised value need not be a named level.
        mgr()->setLogLevel(level, "zorobj");
        op("at threshold", "zorobj");
        mgr()->setLogLevel(level + 1, "zorobj");
        op("below threshold", "zorobj");

        QCOMPARE(view.texts(), QStringList{"at threshold"});
        QCOMPARE(view.lines.at(0).level, level);
    }

    void viewsReceiveOnlyTheirContexts()
    {
        RecordingView objects, both;
        // This also shows that views from earlier tests left no registration behind.
        QVERIFY(!mgr()->contextWanted("zorobj"));
        mgr()->registerLogWidget(&objects, "zorobj");
        mgr()->registerLogWidget(&both, "zorobj");
        mgr()->registerLogWidget(&both, "");
        // If the second registration counted, "plain line" would reach this view twice and the
        // list below would have three entries.
        mgr()->registerLogWidget(&both, ""); // twice is once
        QVERIFY(mgr()->contextWanted("zorobj"));
        QVERIFY(mgr()->contextWanted(""));
        QVERIFY(!mgr()->contextWanted("status"));

        mgr()->logInfo("object line", "zorobj");
        mgr()->logInfo("plain line");
        // Delivery has no fallback, unlike thresholds: a line for "status" does not go to the view
        // of the empty context.
        mgr()->logInfo("status line", "status");
        QCOMPARE(objects.texts(), QStringList{"object line"});
        QCOMPARE(both.texts(), (QStringList{"object line", "plain line"}));

        // Only this one context is given up. The view stays at two lines while the other one
        // receives its second.
        mgr()->unregisterLogWidget(&both, "zorobj");
        mgr()->logInfo("second object line", "zorobj");
        QCOMPARE(both.texts().size(), 2);
        QCOMPARE(objects.texts().size(), 2);
    }

    void destroyedViewsAreForgotten()
    {
        auto *view = new RecordingView;
        mgr()->registerLogWidget(view, "zorobj");
        // Nothing unregisters the view by hand, so its destruction must do it. Otherwise the error
        // logged below would go to a deleted object.
        delete view;
        QVERIFY(!mgr()->contextWanted("zorobj"));
        mgr()->logError("nobody listens", "zorobj");
    }

    void engineLinesArriveAsUtf8()
    {
        RecordingView view;
        mgr()->registerLogWidget(&view, "");
        // The literal is split because a hex escape takes in all hex digits that follow, and the
        // "e" would become part of \x9f.
        QZORLogManager::logFileCallBack(ZOR_WARN, "Stra\xc3\x9f"
                                                  "e not found");
        // A null text arrives as an empty line with its level; it is not dropped.
        QZORLogManager::logFileCallBack(ZOR_FATAL, nullptr);
        QCOMPARE(view.texts(), (QStringList{QString::fromUtf8("Straße not found"), ""}));
        QCOMPARE(view.lines.at(0).level, int(QZORLogLevel::WARN));
        QCOMPARE(view.lines.at(1).level, int(QZORLogLevel::FATAL));
    }

    void indentation()
    {
        QCOMPARE(mgr()->getIndentation(), QString("    "));
        mgr()->setIndentation("\t");
        QCOMPARE(mgr()->getIndentation(), QString("\t"));
        // init() does not reset the indentation, so the four spaces are put back here.
        mgr()->setIndentation("    ");
    }

    void linesFromManyThreadsReachTheViewOnItsThread()
    {
        RecordingView view;
        mgr()->registerLogWidget(&view, "zorobj");
        constexpr int kThreads = 4, kLines = 250;
        QList<QThread *> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop goes on changing it. kLines is a compile-time constant
            // and needs no capture.
            threads << QThread::create([t] {
                for (int i = 0; i < kLines; ++i)
                    mgr()->logInfo(QString("%1:%2").arg(t).arg(i), "zorobj");
            });
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // The view's thread blocks here without running events, so the workers must be able to
            // finish before their lines are shown. A logging call that waited for the view would
            // run into the timeout.
            QVERIFY(thread->wait(10000));
            delete thread;
        }
        // Running the event loop now brings in the queued lines, 4 * 250 = 1000 in all.
        QTRY_COMPARE_WITH_TIMEOUT(view.lines.size(), kThreads * kLines, 10000);

        // Holds the number expected next from each thread. For "2:17", next[2] must be 17 and then
        // becomes 18. Lines of different threads may mix freely.
        QVector<int> next(kThreads, 0);
        for (const Line &line : view.lines) {
            QVERIFY(line.onOwnThread);
            const QStringList parts = line.text.split(':');
            const int t = parts.at(0).toInt();
            QCOMPARE(parts.at(1).toInt(), next[t]); // each thread's lines keep their order
            ++next[t];
        }
    }

    void viewsComeAndGoWhileThreadsLog()
    {
        std::atomic<bool> stop{false};
        QList<QThread *> threads;
        for (int t = 0; t < 3; ++t) {
            // The flag is shared by reference, so the workers have to end before this function
            // does.
            threads << QThread::create([&stop] {
                while (!stop)
                    mgr()->logWarning("busy", "zorobj");
            });
            threads.last()->start();
        }
        for (int round = 0; round < 200; ++round) {
            auto *view = new RecordingView;
            mgr()->registerLogWidget(view, "zorobj");
            // Shows lines that are queued for the view while it still lives. The workers keep
            // logging, so more can be under way when it is deleted, and those must be dropped.
            QCoreApplication::processEvents();
            delete view;
        }
        // The workers loop until they see this, so it has to come before the waits.
        stop = true;
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(10000));
            delete thread;
        }
        // Lines still queued are handled now that every view is gone, which must neither crash nor
        // bring a registration back.
        QCoreApplication::processEvents();
        QVERIFY(!mgr()->contextWanted("zorobj"));
    }
};

QTEST_MAIN(tst_LogManager)
#include "tst_qzorlogmanager.moc"
