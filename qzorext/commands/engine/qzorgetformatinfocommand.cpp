/*
 * Collects the session's format lists and format properties into three members and emits them
 * through resultReady. saveStateImp and loadStateImp carry those members through a stream, and
 * notify emits them again without asking the session.
 */
#include "commands/engine/qzorgetformatinfocommand.h"

#include "commands/qzorcommandtyperegistry.h"

QZOR_REGISTER_COMMAND(QZORGetFormatInfoCommand);

QZORGetFormatInfoCommand::QZORGetFormatInfoCommand()
{
    // A queued connection can only copy argument types known to the meta-object system, so both
    // are registered before resultReady can be emitted.
    qRegisterMetaType<QStringHashHashMap>("QStringHashHashMap");
    qRegisterMetaType<QStringList>("QStringList");
}

QString QZORGetFormatInfoCommand::name() const
{
    return tr("Get Format Info Command");
}

void QZORGetFormatInfoCommand::saveConfiguration(QDataStream &stream) const
{
    QZORCommand::saveConfiguration(stream);
}

void QZORGetFormatInfoCommand::loadConfiguration(QDataStream &stream)
{
    QZORCommand::loadConfiguration(stream);
}

ZOR_Status QZORGetFormatInfoCommand::executeImp()
{
    // Cleared first so that an aborted run, or one without a session, emits empty containers
    // instead of an earlier run's results.
    readers_.clear();
    writers_.clear();
    formatInfo_.clear();
    if (!isAborted()) {
        if (IZORSession *session = getSession())
            ui::param::model::FormatUtil::getFormatInfoFromSession(session, readers_, writers_, formatInfo_);
    }
    Q_EMIT resultReady(readers_, writers_, formatInfo_);
    return ZOR_SUCCESS;
}

void QZORGetFormatInfoCommand::notify()
{
    Q_EMIT resultReady(readers_, writers_, formatInfo_);
}

void QZORGetFormatInfoCommand::saveStateImp(QDataStream &stream) const
{
    // loadStateImp reads in this same order; change both together.
    stream << readers_ << writers_ << formatInfo_;
}

void QZORGetFormatInfoCommand::loadStateImp(QDataStream &stream)
{
    qzorframe::read(stream, readers_, writers_, formatInfo_);
}
