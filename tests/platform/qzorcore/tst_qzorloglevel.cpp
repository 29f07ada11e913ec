// Log levels and log lines: conversions from the engine and from log files, and the stream
// form that every command's state carries.
#include <qzorcore/qzorloglevel.h>
#include <qzorlog/qzorlogmessage.h>

#include <QtTest>

class tst_LogLevel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromEngineLevel_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("expected");
        QTest::newRow("inform") << int(ZOR_INFORM) << int(QZORLogLevel::INFORM);
        QTest::newRow("warn") << int(ZOR_WARN) << int(QZORLogLevel::WARN);
        QTest::newRow("error") << int(ZOR_ERROR) << int(QZORLogLevel::ERROR);
        QTest::newRow("fatal") << int(ZOR_FATAL) << int(QZORLogLevel::FATAL);
        // A number outside the engine's levels becomes INFORM and is not passed on as level 17.
        QTest::newRow("out of range") << 17 << int(QZORLogLevel::INFORM);
    }

    void fromEngineLevel()
    {
        QFETCH(int, engine);
        QFETCH(int, expected);
        const auto level = ZOR_MsgLevel(engine);
        QCOMPARE(QZORLogLevel::fromZORMsgLevel(level).level(), expected);
        // The constructor is chosen by argument type: a ZOR_MsgLevel is converted, while a plain
        // int is taken as it stands, as levelNumbersAreKept() shows. Passing the int here would
        // test something else.
        QCOMPARE(QZORLogLevel(level).level(), expected);
    }

    void levelNumbersAreKept()
    {
        // A plain number is a level, not an engine level: 0 is "no level", 3 debug, 7 error.
        QCOMPARE(QZORLogLevel(0).level(), 0);
        QCOMPARE(QZORLogLevel(3).level(), int(QZORLogLevel::DEBUG));
        QCOMPARE(QZORLogLevel(7).level(), int(QZORLogLevel::ERROR));
        QVERIFY(QZORLogLevel(QZORLogLevel::ERROR) > QZORLogLevel(QZORLogLevel::WARN));
    }

    void fromLoggedSeverity_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("expected");
        QTest::newRow("ERROR") << "ERROR" << true << int(QZORLogLevel::ERROR);
        QTest::newRow("padded") << "  FATAL \t" << true << int(QZORLogLevel::FATAL);
        QTest::newRow("WARN") << "WARN" << true << int(QZORLogLevel::WARN);
        // The word has to be matched whole: stopping at the leading WARN would give the plain
        // warning level.
        QTest::newRow("WARNT") << "WARNT" << true << int(QZORLogLevel::WARN_BOLD);
        QTest::newRow("lower case") << "inform" << true << int(QZORLogLevel::INFORM);
        // A second spelling of INFORM, accepted on reading.
        QTest::newRow("INFO") << "INFO" << true << int(QZORLogLevel::INFORM);
        QTest::newRow("STATS") << "STATS" << true << int(QZORLogLevel::STATISTICS);
        QTest::newRow("empty") << "" << false << 0;
        // The beginning of a level word is not enough; the result is level 0 with ok false.
        QTest::newRow("prefix only") << "WAR" << false << 0;
        QTest::newRow("date field") << "2021-03-04" << false << 0;
    }

    void fromLoggedSeverity()
    {
        QFETCH(QString, word);
        QFETCH(bool, known);
        QFETCH(int, expected);
        // Starts as the opposite of the expected answer, so the check below also fails if the
        // function leaves ok untouched.
        bool ok = !known;
        QCOMPARE(QZORLogLevel::fromLoggedSeverity(word, &ok).level(), expected);
        QCOMPARE(ok, known);
    }

    void everyLevelWordReadsBack()
    {
        // Walks the plain numbers, so each one from TRACE to STATISTICS must have a word of its
        // own that reads back to the same number. A level added inside this range needs such a
        // word too.
        for (int l = QZORLogLevel::TRACE; l <= QZORLogLevel::STATISTICS; ++l) {
            const QString word = QZORLogLevel(l).severityWord();
            QVERIFY2(!word.isEmpty(), qPrintable(QString::number(l)));
            bool ok = false;
            QCOMPARE(QZORLogLevel::fromLoggedSeverity(word, &ok).level(), l);
            QVERIFY(ok);
        }
    }

    void messageStreamForm()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << QZORLogMessage("Ünïcode line", QZORLogLevel::WARN);
        }
        // QString (32-bit byte length, UTF-16) then a 32-bit level.
        QByteArray expected;
        {
            QDataStream out(&expected, QIODevice::WriteOnly);
            // The level is written as the number 6 and not through the enum. Renumbering WARN
            // would still pass a round trip, but it would change the stream form and fail here.
            out << QString("Ünïcode line") << qint32(6);
        }
        QCOMPARE(bytes, expected);
        // QDataStream writes big-endian by default, so 6 ends as 00 00 00 06. The explicit length
        // 4 is needed because the literal begins with zero bytes.
        QCOMPARE(bytes.right(4), QByteArray("\0\0\0\x06", 4));

        QDataStream in(bytes);
        QZORLogMessage read;
        in >> read;
        QCOMPARE(read, QZORLogMessage("Ünïcode line", QZORLogLevel::WARN));
    }

    void messageListRoundTrip()
    {
        // An empty text and a text with a line break: entries are delimited by their length, so
        // neither may end an entry early or drop it.
        const QList<QZORLogMessage> messages{
            {"first", QZORLogLevel::INFORM}, {"", QZORLogLevel::ERROR}, {"third\nline", QZORLogLevel::DEBUG}};
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << messages;
        }
        QCOMPARE(bytes.left(4), QByteArray("\0\0\0\x03", 4)); // a 32-bit count first
        QList<QZORLogMessage> read;
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(read, messages);
    }

    void typesAreRegisteredForQueuedSignals()
    {
        // Looked up by name before the variant below is built, because QVariant::fromValue() can
        // itself register the type it is given.
        for (const char *name : {"QZORLogLevel", "QZORLogMessage", "QList<QZORLogMessage>"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
        // A variant holding a line streams like the line itself.
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // A custom type inside a QVariant streams only if the meta-type system knows its
            // stream operators, which the name lookup above doesn't prove.
            out << QVariant::fromValue(QZORLogMessage("in a variant", QZORLogLevel::FATAL));
        }
        QDataStream in(bytes);
        QVariant read;
        in >> read;
        QCOMPARE(read.value<QZORLogMessage>(), QZORLogMessage("in a variant", QZORLogLevel::FATAL));
    }

    void truncatedMessageReadsAsEmpty()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << QZORLogMessage("cut short", QZORLogLevel::ERROR);
        }
        // The level takes the last four bytes, so cutting two leaves the text whole and the level
        // half. The reader has to drop the text it has already read.
        bytes.chop(2);
        QDataStream in(bytes);
        // Starts with content, so anything left over from before the failed read would show in the
        // comparison.
        QZORLogMessage read("old", QZORLogLevel::INFORM);
        in >> read;
        QVERIFY(in.status() != QDataStream::Ok);
        QCOMPARE(read, QZORLogMessage());
    }
};

QTEST_GUILESS_MAIN(tst_LogLevel)
#include "tst_qzorloglevel.moc"
