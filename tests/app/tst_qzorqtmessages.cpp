/*
 * Sends Qt messages of several types and reads the engine's log file to see which arrive and in
 * what form. initTestCase creates the application and a session that logs to a temporary file, and
 * makes it the process session. Each forwarding row then sets the environment, sends one message
 * and compares the log before and after. The last test destroys the application and expects
 * silence, while the session stays until cleanupTestCase.
 */
#include "app/qzorqapp.h"

#include <qzorcore/qzorcore.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>
#include <zor/zor.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Qt's messages reach the engine log only while ZOR_LOG_QT is in the environment. The log
// read here is the process session's file, which the forwarding sessions append to.
class tst_QZORQtMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void forwarding_data();
    void forwarding();
    // Must stay the last test, because it destroys the application whose message handling
    // forwarding() checks.
    void nothingIsForwardedAfterTheLastDestroy();

private:
    QStringList logLines() const;

    QTemporaryDir dir_;
    QString logName_;
    // Created in initTestCase and destroyed in cleanupTestCase; QZORCore::gSession borrows it in
    // between.
    IZORSession *session_ = nullptr;
};

void tst_QZORQtMessages::initTestCase()
{
    // Created here, not before qExec: the test library installs a message handler of its own
    // when it starts, and ours must come after it.
    static int argc = 1;
    // Static, so that the arguments live as long as the application, which outlasts this function.
    static char name[] = "tst_qzorqtmessages";
    static char *argv[] = {name, nullptr};
    createQApp(argc, argv, true);
    QVERIFY(dir_.isValid());
    logName_ = dir_.filePath(QStringLiteral("engine.log"));
    QCOMPARE(ZOR_createSession(session_), ZOR_SUCCESS);
    QCOMPARE(session_->init(nullptr), ZOR_SUCCESS);
    QCOMPARE(session_->logFile()->setFileName(logName_.toLocal8Bit().constData(), ZOR_FALSE), ZOR_SUCCESS);
    // Set last, when the session is initialised and has its log file.
    QZORCore::gSession = session_;
}

void tst_QZORQtMessages::cleanupTestCase()
{
    // Cleared before the session is destroyed, so that the global pointer never dangles.
    QZORCore::gSession = nullptr;
    ZOR_destroySession(session_);
}

QStringList tst_QZORQtMessages::logLines() const
{
    QFile file(logName_);
    // A file that cannot be opened, for one because it does not exist yet, counts as having no
    // lines.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Skipping empty parts keeps the newline at the end of the file from counting as a line.
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_QZORQtMessages::forwarding_data()
{
    // The forwarded messages carry different numbers, so a line left by an earlier row cannot pass
    // for the expected one.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected"); // empty: nothing forwarded

    QTest::newRow("warning") << QByteArray("ZOR_LOG_QT") << QByteArray("1") << int(QtWarningMsg)
                             << "WARN: Qt: message 1";
    QTest::newRow("empty value still counts")
        << QByteArray("ZOR_LOG_QT") << QByteArray() << int(QtWarningMsg) << "WARN: Qt: message 2";
    QTest::newRow("info at severity 0") << QByteArray("ZOR_LOG_QT") << QByteArray("yes") << int(QtInfoMsg)
                                        << "INFORM: Qt: message 3";
    QTest::newRow("debug at severity 0") << QByteArray("ZOR_LOG_QT") << QByteArray("yes") << int(QtDebugMsg)
                                         << "INFORM: Qt: message 4";
    QTest::newRow("critical at severity 2")
        << QByteArray("ZOR_LOG_QT") << QByteArray("yes") << int(QtCriticalMsg) << "ERROR: Qt: message 5";
    QTest::newRow("variable unset") << QByteArray() << QByteArray() << int(QtWarningMsg) << "";
    QTest::newRow("lower-case name does not count")
        << QByteArray("zor_log_qt") << QByteArray("1") << int(QtWarningMsg) << "";
}

void tst_QZORQtMessages::forwarding()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(int, type);
    QFETCH(QString, expected);

    // Both spellings are removed first, so that a value from the surrounding environment cannot
    // decide a row.
    qunsetenv("ZOR_LOG_QT");
    qunsetenv("zor_log_qt");
    if (!name.isEmpty())
        qputenv(name.constData(), value);
    // The file keeps growing over the rows, so what counts is the difference from this number.
    const int before = logLines().size();
    // Cuts the text to send out of the expected line: "WARN: Qt: message 1" gives "message 1".
    const QString message =
        expected.isEmpty() ? QStringLiteral("not forwarded") : expected.section(QStringLiteral("Qt: "), 1);
    switch (QtMsgType(type)) {
    case QtDebugMsg:
        qDebug("%s", qPrintable(message));
        break;
    case QtInfoMsg:
        qInfo("%s", qPrintable(message));
        break;
    case QtCriticalMsg:
        qCritical("%s", qPrintable(message));
        break;
    default:
        qWarning("%s", qPrintable(message));
        break;
    }
    // Removed before the checks, because a failing one returns and would leave the variable set.
    qunsetenv(name.constData());
    const QStringList lines = logLines();
    if (expected.isEmpty()) {
        QCOMPARE(lines.size(), before);
    } else {
        QCOMPARE(lines.size(), before + 1);
        // A log-file line is "date time|wall|CPU|SEVERITY|message".
        const QStringList fields = lines.last().split(QLatin1Char('|'));
        // The split works because the test messages contain no "|". Field 3, "WARN" say, and field
        // 4, "Qt: message 1", are joined to "WARN: Qt: message 1".
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields.at(3).trimmed() + QStringLiteral(": ") + fields.at(4), expected);
    }
}

void tst_QZORQtMessages::nothingIsForwardedAfterTheLastDestroy()
{
    // With the variable set, the missing application is the one reason left for the message not to
    // arrive.
    qputenv("ZOR_LOG_QT", "1");
    destroyQApp();
    const int before = logLines().size();
    qWarning("after the end");
    QCOMPARE(logLines().size(), before);
    qunsetenv("ZOR_LOG_QT");
}

int main(int argc, char **argv)
{
    tst_QZORQtMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzorqtmessages.moc"
