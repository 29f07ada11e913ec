/*
 * Looks the asked system up first and defines it only when that lookup fails, then looks the
 * resulting name up to learn whether the definition took. The outcome is kept in definedCoordSys_,
 * which saveStateImp and loadStateImp stream so that notify can announce it again from a restored
 * state. An empty definedCoordSys_ means that notify has no name to announce.
 */
#include "commands/coordsys/qzordefinecoordsyscommand.h"

#include "commands/coordsys/coordsysresolution_p.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/qzorobjlog.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/izorsession.h>

QZOR_REGISTER_COMMAND(QZORDefineCoordSysCommand);

namespace {
const QString kContext = objLogContext();
}

QZORDefineCoordSysCommand::QZORDefineCoordSysCommand(const QString &coordSys, const QStringList &definition)
    : coordSys_(coordSys)
    , definition_(definition)
{}

QString QZORDefineCoordSysCommand::name() const
{
    return tr("Define Coordinate System Command");
}

void QZORDefineCoordSysCommand::saveConfiguration(QDataStream &stream) const
{
    QZORCommand::saveConfiguration(stream);
    // loadConfiguration reads these two in the same order; a field added here has to be added
    // there at the same place.
    stream << coordSys_ << definition_;
}

void QZORDefineCoordSysCommand::loadConfiguration(QDataStream &stream)
{
    QZORCommand::loadConfiguration(stream);
    qzorframe::read(stream, coordSys_, definition_);
}

void QZORDefineCoordSysCommand::notify()
{
    // A failed run clears definedCoordSys_, so no name is announced for it.
    if (!definedCoordSys_.isEmpty())
        Q_EMIT coordSysDefined(coordSys_, definedCoordSys_);
    QZORCommand::notify();
}

ZOR_Status QZORDefineCoordSysCommand::executeImp()
{
    QZORLogManager *log = QZORLogManager::instance();
    log->logDebug(QStringLiteral("%1: Defining '%2' if it is not recognized").arg(name(), coordSys_), kContext);
    // Set before the lookup so that a known system is announced under its own name.
    definedCoordSys_ = coordSys_;
    if (coordSysExists(coordSys_)) {
        Q_EMIT coordSysDefined(coordSys_, definedCoordSys_);
        return ZOR_SUCCESS;
    }
    const QString defined = defineCoordSys(coordSys_, definition_);
    // Read before the lookup below, which calls the manager again, so that the logged reason
    // belongs to the definition attempt.
    const QString refusal = QString::fromUtf8(getSession() ? getSession()->getLastErrorMsg() : "");
    // A system asked for by name or definition must exist afterwards: a refused or missing
    // definition would otherwise hand the caller a name the engine cannot use.
    if ((!coordSys_.isEmpty() || !definition_.isEmpty()) && !coordSysExists(defined)) {
        const QString reason = definition_.isEmpty() ? tr("there is no definition") : refusal;
        log->logError(tr("%1: '%2' is not recognized and cannot be defined: %3").arg(name(), coordSys_, reason),
                      kContext);
        definedCoordSys_.clear();
        return ZOR_FAILURE;
    }
    // With name and definition both empty the test above is skipped, and the run succeeds with an
    // empty name.
    definedCoordSys_ = defined;
    if (definedCoordSys_ == coordSys_)
        log->logDebug(QStringLiteral("%1: '%2' is defined successfully").arg(name(), coordSys_), kContext);
    else
        log->logDebug(QStringLiteral("%1: '%2' is defined as '%3'").arg(name(), coordSys_, definedCoordSys_), kContext);
    Q_EMIT coordSysDefined(coordSys_, definedCoordSys_);
    return ZOR_SUCCESS;
}

void QZORDefineCoordSysCommand::saveStateImp(QDataStream &stream) const
{
    QZORCommand::saveStateImp(stream);
    stream << definedCoordSys_;
}

void QZORDefineCoordSysCommand::loadStateImp(QDataStream &stream)
{
    QZORCommand::loadStateImp(stream);
    stream >> definedCoordSys_;
}

bool QZORDefineCoordSysCommand::coordSysExists(const QString &name) const
{
    return qzorcoordsys::coordSysKnown(getSession(), name);
}

QString QZORDefineCoordSysCommand::defineCoordSys(const QString &name, const QStringList &definition)
{
    return qzorcoordsys::defineCoordSys(getSession(), name, definition);
}
