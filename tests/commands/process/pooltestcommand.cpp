/*
 * Posts travel as inputs through the configuration methods, executeImp computes from them, and the
 * outputs travel back through the state methods. The streams carry no field names, so each save
 * and load pair must keep the same order and types.
 */
#include "pooltestcommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <atomic>

QZOR_REGISTER_COMMAND(PoolTestCommand);

PoolTestCommand::PoolTestCommand() = default;

QString PoolTestCommand::name() const
{
    return QStringLiteral("Pool Test Command");
}

void PoolTestCommand::saveConfiguration(QDataStream &stream) const
{
    QZORCommand::saveConfiguration(stream);
    stream << value << sleepMs << logText << logLevel << publishPid << gateFile << ballast;
}

void PoolTestCommand::loadConfiguration(QDataStream &stream)
{
    QZORCommand::loadConfiguration(stream);
    stream >> value >> sleepMs >> logText >> logLevel >> publishPid >> gateFile >> ballast;
}

void PoolTestCommand::notify()
{
    // A pid with no finish is a partial state; pid 0 means that no run has been reported yet.
    if (pid != 0 && !isFinished())
        Q_EMIT running(pid);
    if (isFinished())
        Q_EMIT resultReady(result, text);
}

ZOR_Status PoolTestCommand::executeImp()
{
    static std::atomic<qint32> runs{0};
    ranAs = ++runs;
    ballastSize = ballast.size();
    ballastSum = qChecksum(ballast.constData(), uint(ballast.size()));
    pid = QCoreApplication::applicationPid();
    if (publishPid)
        emitStateChanged();
    QElapsedTimer slept;
    slept.start();
    // Time, gate file or abort ends the sleep; an abort leaves result and text unset.
    while (slept.elapsed() < sleepMs && (gateFile.isEmpty() || !QFileInfo::exists(gateFile))) {
        if (isAborted()) {
            sawAbort = true;
            return ZOR_FAILURE;
        }
        QThread::msleep(5);
    }
    if (!logText.isEmpty())
        QZORLogManager::instance()->log(QZORLogLevel(logLevel), logText, QStringLiteral("zorobj"));
    // Value 2 gives 7 and "v2:xx"; value -4 gives -11 and "v-4:xxxx", and fails.
    result = value * 3 + 1;
    text = QStringLiteral("v%1:%2").arg(value).arg(QString(qAbs(value) % 7, QLatin1Char('x')));
    return value < 0 ? ZOR_FAILURE : ZOR_SUCCESS;
}

void PoolTestCommand::saveStateImp(QDataStream &stream) const
{
    stream << result << text << pid << sawAbort << ballastSize << ballastSum << ranAs;
}

void PoolTestCommand::loadStateImp(QDataStream &stream)
{
    stream >> result >> text >> pid >> sawAbort >> ballastSize >> ballastSum >> ranAs;
}
