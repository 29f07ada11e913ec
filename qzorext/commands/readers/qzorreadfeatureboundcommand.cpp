/*
 * Folds the bounding cube of each feature that has geometry into one running box, which beginRead
 * clears and both endRead and notify send out as resultReady.
 */
#include "commands/readers/qzorreadfeatureboundcommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <zor/features/izorfeature.h>

QZOR_REGISTER_COMMAND(QZORReadFeatureBoundCommand);

QZORReadFeatureBoundCommand::QZORReadFeatureBoundCommand()
{
    // Queued connections need the type registered before they can carry the coordinates of
    // resultReady.
    qRegisterMetaType<ZORCoord3D>("ZORCoord3D");
}

QString QZORReadFeatureBoundCommand::name() const
{
    return tr("Read Feature Bound Command");
}

void QZORReadFeatureBoundCommand::beginRead()
{
    bounds_ = QZORBounds();
}

bool QZORReadFeatureBoundCommand::processFeature(const IZORFeature &feature)
{
    // Returning true skips the feature and reads on; false would fail the whole run.
    if (feature.hasGeometry() != ZOR_TRUE)
        return true;
    QZORBounds b;
    feature.boundingCube(b.minX, b.maxX, b.minY, b.maxY, b.minZ, b.maxZ);
    bounds_.expandBy(b);
    return true;
}

void QZORReadFeatureBoundCommand::endRead()
{
    emitResult();
}

void QZORReadFeatureBoundCommand::emitResult()
{
    Q_EMIT resultReady(bounds_.minExtents(), bounds_.maxExtents());
}

void QZORReadFeatureBoundCommand::notify()
{
    emitResult();
    QZORReadFeatureCommand::notify();
}

void QZORReadFeatureBoundCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    // The base state goes first, and loadStateImp reads in the same order.
    stream << bounds_;
}

void QZORReadFeatureBoundCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    stream >> bounds_;
}
