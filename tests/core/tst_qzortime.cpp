// The elapsed-time line that command managers write about each command.
#include "core/qzortime.h"
#include "logcollector.h"

#include <QtTest>

// The stopwatch is a QTime and is tested through QTime's own (deprecated) stopwatch members.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

class tst_QZORTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZORLogManager::instance()->setLogLevel(QZORLogLevel(2), QString()); }
    void cleanup() { QZORLogManager::instance()->resetLogLevels(); }

    void line_data()
    {
        QTest::addColumn<bool>("withObject");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("class name and id")
            << true << "{42}" << QString() << "2|TIME ELAPSED:      0 ms | CLASS NAME = QObject | ID = {42}";
        QTest::newRow("text only") << false << QString() << "reading"
                                   << "2|TIME ELAPSED:      0 ms | reading";
        QTest::newRow("null object keeps the id") << false << "abc"
                                                  << "t"
                                                  << "2|TIME ELAPSED:      0 ms | ID = abc | t";
    }

    void line()
    {
        QFETCH(bool, withObject);
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(QString, expected);

        LogCollector zorobj(QStringLiteral("zorobj"));
        QObject object;
        QZORTime timer;
        timer.setInfo(withObject ? &object : nullptr, id);
        // Never started: it reports 0 ms.
        timer.logElapsed(text);
        QCOMPARE(zorobj.lines(), QStringList{expected});
        QCOMPARE(timer.className(), withObject ? QStringLiteral("QObject") : QString());
    }

    void millisecondsArePaddedNotCut()
    {
        LogCollector zorobj(QStringLiteral("zorobj"));
        QZORTime timer;
        timer.start();
        QTest::qSleep(42);
        timer.logElapsed();
        // Six columns, right-aligned, however long a loaded machine took over the sleep.
        const QString line = zorobj.lines().value(0);
        const QRegularExpressionMatch padded = QRegularExpression("^2\\|TIME ELAPSED: ( *\\d+) ms$").match(line);
        QVERIFY2(padded.hasMatch() && padded.captured(1).size() == 6, qPrintable(line));
        QVERIFY(padded.captured(1).trimmed().toInt() >= 42);

        // More than six digits are written in full, with no blanks in front.
        QZORTime longAgo;
        static_cast<QTime &>(longAgo) = QTime::currentTime().addMSecs(-1234567);
        longAgo.logElapsed();
        const QString longLine = zorobj.lines().value(1);
        QVERIFY2(QRegularExpression("^2\\|TIME ELAPSED: 123\\d{4} ms$").match(longLine).hasMatch(),
                 qPrintable(longLine));

        // A copy carries the whole record.
        QObject object;
        QZORTime original;
        original.setInfo(&object, QStringLiteral("id"));
        original.start();
        const QZORTime copy(original);
        QCOMPARE(copy.className(), QStringLiteral("QObject"));
        QCOMPARE(static_cast<const QTime &>(copy), static_cast<const QTime &>(original));
    }

    void restartStartsAgainOnlyWhenWritten()
    {
        LogCollector zorobj(QStringLiteral("zorobj"));
        QZORTime timer;
        timer.start();
        QTest::qSleep(30);

        // With its level not written, the stopwatch keeps its old start.
        QZORLogManager::instance()->setLogLevel(QZORLogLevel(7), QString());
        timer.logRestart();
        QVERIFY(zorobj.lines().isEmpty());
        QVERIFY(timer.elapsed() >= 30);

        // Bounded by a clock started just before, not by a fixed 30 ms a stalled thread may exceed.
        QZORLogManager::instance()->setLogLevel(QZORLogLevel(2), QString());
        QElapsedTimer sinceRestart;
        sinceRestart.start();
        timer.logRestart();
        QCOMPARE(zorobj.lines().size(), 1);
        const int sinceStart = timer.elapsed(); // both clocks count whole milliseconds
        QVERIFY2(sinceStart <= sinceRestart.elapsed() + 2, qPrintable(QString::number(sinceStart)));
    }
};

QT_WARNING_POP

QTEST_MAIN(tst_QZORTime)
#include "tst_qzortime.moc"
