/*
 * Reads a bounding box per feature type from metadata features and can join them into one overall
 * box. beginRead clears the results and starts the timer, processFeature stores one box per type,
 * and endRead computes the overall box, if enabled, before the signals go out. NaN stands for an
 * unknown bound throughout, and the joining step passes over it. The enabling flag travels with
 * the configuration, the boxes with the state.
 */
#include "commands/queries/qzorreadextentscommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>

QZOR_REGISTER_COMMAND(QZORReadExtentsCommand);

namespace {

const QString kContext = QStringLiteral("zorobj");

// An attribute that cannot be fetched gives NaN rather than 0, which would look like a real
// coordinate.
double doubleAttribute(const IZORFeature &feature, const char *name)
{
    ZOR_Real64 value = std::numeric_limits<double>::quiet_NaN();
    if (feature.getAttribute(name, value) != ZOR_TRUE)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// Gives the fewest digits that read back as the same double. The default of six digits would log
// 1234567.25 as 1.23457e+06.
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A NaN overall means that no bound has been found yet and takes the first real value; the test is
// needed because comparing with NaN is false. Starting from NaN, the values 4, NaN, 2 lead to 4,
// 4, 2.
void growMin(double &overall, double value)
{
    if (!std::isnan(value) && (std::isnan(overall) || value < overall))
        overall = value;
}

void growMax(double &overall, double value)
{
    if (!std::isnan(value) && (std::isnan(overall) || value > overall))
        overall = value;
}

} // namespace

QZORReadExtentsCommand::QZORReadExtentsCommand()
{
    qRegisterMetaType<QHash<QString, QZORExtent>>("QHash< QString, QPair<ZORCoord3D, ZORCoord3D> >");
    qRegisterMetaType<QZORExtent>("QPair<ZORCoord3D, ZORCoord3D>");
    // The request names one attribute, while processFeature reads the box from six, zor_min_x to
    // zor_max_z.
    setAttributes({QStringLiteral("zor_extents")});
}

QString QZORReadExtentsCommand::name() const
{
    return tr("Read Extents Command");
}

void QZORReadExtentsCommand::setOverallExtentsCalculationEnabled(bool enabled)
{
    overallExtentsCalculationEnabled_ = enabled;
}

void QZORReadExtentsCommand::clearExtents()
{
    extents_.clear();
    overallExtents_ = QZORExtent();
}

void QZORReadExtentsCommand::beginRead()
{
    clearExtents();
    // endRead logs the time elapsed since this point.
    timer_.start();
}

bool QZORReadExtentsCommand::processFeature(const IZORFeature &feature)
{
    const QString type = QString::fromUtf8(feature.getFeatureType());
    QZORLogManager *lm = QZORLogManager::instance();
    lm->logStatus(tr("Reading extents for feature type '%1' ...").arg(type));
    // Each bound is fetched by itself, so a type without z values keeps its x and y range and has
    // NaN for z.
    QZORExtent extent;
    extent.first.x = doubleAttribute(feature, "zor_min_x");
    extent.first.y = doubleAttribute(feature, "zor_min_y");
    extent.first.z = doubleAttribute(feature, "zor_min_z");
    extent.second.x = doubleAttribute(feature, "zor_max_x");
    extent.second.y = doubleAttribute(feature, "zor_max_y");
    extent.second.z = doubleAttribute(feature, "zor_max_z");
    extents_.insert(type, extent);
    // All texts go into one arg() call, which replaces the markers in a single pass. With chained
    // calls, a type name containing %2 would be filled in itself.
    lm->logDebug(tr("Extents of Feature Type '%1': (%2, %3, %4), (%5, %6, %7)")
                     .arg(type, number(extent.first.x), number(extent.first.y), number(extent.first.z),
                          number(extent.second.x), number(extent.second.y), number(extent.second.z)),
                 kContext);
    return true;
}

void QZORReadExtentsCommand::calculateOverallExtents()
{
    // Starts afresh, so a repeated calculation does not keep bounds of types that are gone.
    overallExtents_ = QZORExtent();
    // The const view keeps the loop from detaching a hash that is shared with a receiver's copy.
    for (const QZORExtent &extent : qAsConst(extents_)) {
        // Each axis grows by itself: x ranges 0 to 5 and 3 to 9 join to 0 to 9, and a type with no
        // z leaves the z range to the others.
        growMin(overallExtents_.first.x, extent.first.x);
        growMin(overallExtents_.first.y, extent.first.y);
        growMin(overallExtents_.first.z, extent.first.z);
        growMax(overallExtents_.second.x, extent.second.x);
        growMax(overallExtents_.second.y, extent.second.y);
        growMax(overallExtents_.second.z, extent.second.z);
    }
}

void QZORReadExtentsCommand::endRead()
{
    QZORLogManager *lm = QZORLogManager::instance();
    lm->logDebug(tr("It takes %1 msec to read the extents of all features").arg(timer_.elapsed()), kContext);
    if (overallExtentsCalculationEnabled_) {
        calculateOverallExtents();
        lm->logDebug(tr("Overall Extents: (%1, %2, %3), (%4, %5, %6)")
                         .arg(number(overallExtents_.first.x), number(overallExtents_.first.y),
                              number(overallExtents_.first.z), number(overallExtents_.second.x),
                              number(overallExtents_.second.y), number(overallExtents_.second.z)),
                     kContext);
    }
    emitExtents();
}

// Used by both endRead and notify, so receivers get the same signals after a read and after a
// notification. The overall box is left out when its calculation is off.
void QZORReadExtentsCommand::emitExtents()
{
    Q_EMIT extentsRead(extents_);
    if (overallExtentsCalculationEnabled_)
        Q_EMIT overallExtentsCalculated(overallExtents_);
}

void QZORReadExtentsCommand::notify()
{
    QZORReadMetadataFeatureCommand::notify();
    emitExtents();
}

void QZORReadExtentsCommand::saveConfiguration(QDataStream &stream) const
{
    // Must outlive the writes below, so it stays the first statement.
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadMetadataFeatureCommand::saveConfiguration(stream);
    // Beyond the metadata command's fields, so that a worker process computes what was asked.
    stream << overallExtentsCalculationEnabled_;
}

void QZORReadExtentsCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadMetadataFeatureCommand::loadConfiguration(stream);
    stream >> overallExtentsCalculationEnabled_;
}

void QZORReadExtentsCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadMetadataFeatureCommand::saveStateImp(stream);
    // The overall box is written even when its calculation is off, so the layout does not depend
    // on the flag and loadStateImp can read both fields unconditionally.
    stream << extents_ << overallExtents_;
}

void QZORReadExtentsCommand::loadStateImp(QDataStream &stream)
{
    QZORReadMetadataFeatureCommand::loadStateImp(stream);
    qzorframe::read(stream, extents_, overallExtents_);
}
