/*
 * Answers the coordinate system of the first feature read. processFeature stores the name and the
 * definition looked up through the session, and endRead sends them in coordSysRead. saveStateImp
 * and loadStateImp carry the same two fields in a stream, and notify sends the signal again from
 * the fields, so a restored state can be answered without a new read.
 */
#include "commands/readers/qzorreadfeaturecoordsyscommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZORReadFeatureCoordSysCommand);

QZORReadFeatureCoordSysCommand::QZORReadFeatureCoordSysCommand() = default;

QString QZORReadFeatureCoordSysCommand::name() const
{
    return tr("Read Feature Coord. Sys. Command");
}

void QZORReadFeatureCoordSysCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadFeatureCommand::saveConfiguration(stream);
}

void QZORReadFeatureCoordSysCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadFeatureCommand::loadConfiguration(stream);
}

void QZORReadFeatureCoordSysCommand::beginRead()
{
    coordSysName_.clear();
}

bool QZORReadFeatureCoordSysCommand::processFeature(const IZORFeature &feature)
{
    // Only the first feature counts: every path ends the read.
    endNow();
    if (isAborted())
        return true;
    const char *coordSys = feature.getCoordSys();
    coordSysName_ = QString::fromUtf8(coordSys);
    // A null pointer from getCoordSys becomes a null QString, so this one test covers both a
    // missing and an empty name; neither counts as a failure of the read.
    if (coordSysName_.isEmpty())
        return true;
    IZORSession *session = getSession();
    IZORCoordSysManager *manager = session ? session->coordSysManager() : nullptr;
    if (!manager)
        return true;
    ZORStringArray definition;
    manager->getCoordSysParms(coordSys, definition);
    coordSysDefinition_ = definition.toUtf8List();
    return true;
}

void QZORReadFeatureCoordSysCommand::endRead()
{
    Q_EMIT coordSysRead(coordSysName_, coordSysDefinition_);
}

void QZORReadFeatureCoordSysCommand::notify()
{
    Q_EMIT coordSysRead(coordSysName_, coordSysDefinition_);
    QZORReadFeatureCommand::notify();
}

void QZORReadFeatureCoordSysCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << coordSysName_ << coordSysDefinition_;
}

void QZORReadFeatureCoordSysCommand::loadStateImp(QDataStream &stream)
{
    // The base part comes first, then the name and the list, in the order saveStateImp writes
    // them; another order would misread the stream.
    QZORReadFeatureCommand::loadStateImp(stream);
    coordSysDefinition_.clear();
    qzorframe::read(stream, coordSysName_, coordSysDefinition_);
}
