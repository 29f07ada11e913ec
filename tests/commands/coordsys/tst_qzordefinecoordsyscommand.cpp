// The coordinate-system definition command against the engine's real coordinate-system
// manager, here and in a worker process.
#include "commands/coordsys/qzordefinecoordsyscommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "commands/qzorcommandtyperegistry.h"
#include "logcollector.h"

#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>
#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>

namespace {

const QString kName = QStringLiteral("Define Coordinate System Command");

QString debug(const QString &text)
{
    return QString::number(QZORLogLevel::DEBUG) + QLatin1Char('|') + text;
}

} // namespace

class tst_QZORDefineCoordSysCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void runs_data();
    void runs();
    void streams();
    void inAWorkerProcess_data();
    void inAWorkerProcess();
};

void tst_QZORDefineCoordSysCommand::initTestCase()
{
    QVERIFY(QZORGetSession());
    QZORLogManager::instance()->setDetailedDiagnostics(true);
}

void tst_QZORDefineCoordSysCommand::cleanup()
{
    QZORLogManager::instance()->setDetailedDiagnostics(true);
}

void tst_QZORDefineCoordSysCommand::runs_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("definition");
    QTest::addColumn<ZOR_Status>("status");
    QTest::addColumn<QString>("defined");
    QTest::addColumn<QStringList>("lines");
    const QStringList tm{"DT_NAME", "WGS84", "PROJ", "TM", "ORG_LNG", "9", "SCALE", "0.9996", "UNIT", "METER"};
    const QString first = "Define Coordinate System Command: Defining '%1' if it is not recognized";
    QTest::newRow("known name: nothing is defined")
        << "UTM84-33N" << tm << ZOR_SUCCESS << "UTM84-33N" << QStringList{debug(first.arg("UTM84-33N"))};
    QTest::newRow("unknown name with a definition")
        << "RUN-TM-9" << tm << ZOR_SUCCESS << "RUN-TM-9"
        << QStringList{debug(first.arg("RUN-TM-9")),
                       debug("Define Coordinate System Command: 'RUN-TM-9' is defined successfully")};
    QTest::newRow("the manager names it")
        << "" << tm << ZOR_SUCCESS << "ZOR_CS_1"
        << QStringList{debug(first.arg("")), debug("Define Coordinate System Command: '' is defined as "
                                                   "'ZOR_CS_1'")};
    QTest::newRow("nothing asked") << "" << QStringList() << ZOR_SUCCESS << ""
                                   << QStringList{
                                          debug(first.arg("")),
                                          debug("Define Coordinate System Command: '' is defined successfully")};
    QTest::newRow("unknown name without a definition")
        << "RUN-NOTHING" << QStringList() << ZOR_FAILURE << ""
        << QStringList{
               debug(first.arg("RUN-NOTHING")),
               QString::number(QZORLogLevel::ERROR)
                   + "|Define Coordinate System Command: 'RUN-NOTHING' is not recognized and cannot be defined: "
                     "there is no definition"};
    QTest::newRow("definition the engine refuses")
        << "RUN-REFUSED" << QStringList{"DT_NAME", "WGS84", "PROJ", "NO-SUCH-PROJECTION"} << ZOR_FAILURE << ""
        << QStringList{debug(first.arg("RUN-REFUSED")),
                       QString::number(QZORLogLevel::ERROR)
                           + "|Define Coordinate System Command: 'RUN-REFUSED' is not recognized and cannot be "
                             "defined: The coordinate system 'RUN-REFUSED' cannot be defined: The projection "
                             "'NO-SUCH-PROJECTION' is not known"};
}

void tst_QZORDefineCoordSysCommand::runs()
{
    QFETCH(QString, asked);
    QFETCH(QStringList, definition);
    QFETCH(ZOR_Status, status);
    QFETCH(QString, defined);
    QFETCH(QStringList, lines);
    LogCollector log(QStringLiteral("zorobj"));
    QScopedPointer<QZORDefineCoordSysCommand> command;
    if (asked.isEmpty() && definition.isEmpty())
        command.reset(dynamic_cast<QZORDefineCoordSysCommand *>(
            QZORCommandFactory::instance()->create("QZORDefineCoordSysCommand")));
    else
        command.reset(new QZORDefineCoordSysCommand(asked, definition));
    QVERIFY(command);
    QSignalSpy signal(command.data(), &QZORDefineCoordSysCommand::coordSysDefined);
    QCOMPARE(command->execute(), status);
    QCOMPARE(log.lines(), lines);
    if (status == ZOR_SUCCESS) {
        QCOMPARE(signal.count(), 1);
        QCOMPARE(signal.at(0).at(0).toString(), asked);
        QCOMPARE(signal.at(0).at(1).toString(), defined);
        // What was defined is there to use.
        if (!defined.isEmpty()) {
            QScopedPointer<QZORDefineCoordSysCommand> again(new QZORDefineCoordSysCommand(defined));
            QSignalSpy known(again.data(), &QZORDefineCoordSysCommand::coordSysDefined);
            QCOMPARE(again->execute(), ZOR_SUCCESS);
            QCOMPARE(known.at(0).at(1).toString(), defined);
        }
    } else {
        QCOMPARE(signal.count(), 0);
    }
}

void tst_QZORDefineCoordSysCommand::streams()
{
    const QStringList definition{"DT_NAME", "WGS84", "PROJ", "LL", "UNIT", "DEGREE"};
    QZORDefineCoordSysCommand command("RUN-LL", definition);
    QByteArray configuration;
    {
        QDataStream out(&configuration, QIODevice::WriteOnly);
        command.saveConfiguration(out);
    }
    QByteArray tail;
    {
        QDataStream out(&tail, QIODevice::WriteOnly);
        out << QString("RUN-LL") << quint32(definition.size());
        for (const QString &s : definition)
            out << s;
    }
    QVERIFY(configuration.endsWith(tail));

    QScopedPointer<QZORCommand> worker(QZORCommandFactory::instance()->create("QZORDefineCoordSysCommand"));
    {
        QDataStream in(configuration);
        worker->loadConfiguration(in);
    }
    QCOMPARE(worker->execute(), ZOR_SUCCESS);
    QByteArray state;
    {
        QDataStream out(&state, QIODevice::WriteOnly);
        worker->saveState(out);
    }
    QByteArray stateTail;
    {
        QDataStream out(&stateTail, QIODevice::WriteOnly);
        out << QString("RUN-LL");
    }
    QVERIFY(state.endsWith(stateTail));
    QSignalSpy signal(&command, &QZORDefineCoordSysCommand::coordSysDefined);
    {
        QDataStream in(state);
        QVERIFY(command.loadState(in));
    }
    command.notify();
    QCOMPARE(signal.count(), 1);
    QCOMPARE(signal.at(0).at(1).toString(), QStringLiteral("RUN-LL"));
}

void tst_QZORDefineCoordSysCommand::inAWorkerProcess_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("definition");
    QTest::addColumn<ZOR_Status>("status");
    QTest::addColumn<int>("emitted");
    QTest::newRow("defined there") << "RUN-PROCESS-LL" << QStringList{"DT_NAME", "NAD83", "PROJ", "LL"} << ZOR_SUCCESS
                                   << 1;
    QTest::newRow("nothing asked: notify stays quiet") << "" << QStringList() << ZOR_SUCCESS << 0;
    QTest::newRow("refused there") << "RUN-PROCESS-BAD" << QStringList{"PROJ", "LL"} << ZOR_FAILURE << 0;
}

void tst_QZORDefineCoordSysCommand::inAWorkerProcess()
{
    QFETCH(QString, asked);
    QFETCH(QStringList, definition);
    QFETCH(ZOR_Status, status);
    QFETCH(int, emitted);
    QSharedPointer<QZORDefineCoordSysCommand> command(new QZORDefineCoordSysCommand(asked, definition));
    QSignalSpy signal(command.data(), &QZORDefineCoordSysCommand::coordSysDefined);
    auto done = std::make_shared<std::atomic<bool>>(false);
    connect(
        command.data(), &QZORCommand::finished, command.data(), [done] { *done = true; }, Qt::DirectConnection);
    QZORCommandDispatcher::instance()->postCommand(command, QZORCommandDispatcher::processPoolId);
    QVERIFY(QTest::qWaitFor([done] { return done->load(); }, 60000));
    QCoreApplication::processEvents();
    QCOMPARE(command->status(), status);
    QCOMPARE(signal.count(), emitted);
    if (emitted)
        QCOMPARE(signal.at(0).at(1).toString(), asked);
}

QTEST_MAIN(tst_QZORDefineCoordSysCommand)
#include "tst_qzordefinecoordsyscommand.moc"
