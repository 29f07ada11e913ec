/*
 * Collects statistics on a dataset in one pass. processFeature() gives each feature an overall and
 * a per-type position, then fills the parts of the type's record that the option bits ask for;
 * endRead() merges the type bounds, settles the dimension and emits the outcome. The same
 * Statistics value is written as the command's state, so the stream operators at the end must
 * agree on the order of fields.
 */
#include "commands/queries/qzorreadfeaturestatisticscommand.h"

#include "commands/queries/qzorgeometryclassvisitor.h"
#include "commands/qzorcommandtyperegistry.h"

#include <QLocale>
#include <cmath>
#include <qzorcore/qzorstring.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZORReadFeatureStatisticsCommand);

namespace {

const QString kContext = QStringLiteral("zorobj");
// Per-feature warnings of extreme extents stop after this many in one read.
constexpr int kMaxExtremeWarnings = 10;
constexpr int kStatusInterval = 500;
// The limit applies to magnitude and is inclusive: a coordinate of exactly 1e16 still passes
// isValid().
constexpr double kExtremeCoordinate = 1e16;

// Gives the fewest digits that still read back as the same double, so 0.1 is logged as 0.1 and an
// extreme value keeps its full precision.
QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QZORReadFeatureStatisticsCommand::QZORReadFeatureStatisticsCommand(Options options) : options_(options)
{
    // The nested type is registered under its qualified name, as the signal spells it, so that
    // queued connections can carry it.
    qRegisterMetaType<Statistics>("QZORReadFeatureStatisticsCommand::Statistics");
}

QString QZORReadFeatureStatisticsCommand::name() const
{
    return tr("Read Feature Statistics Command");
}

void QZORReadFeatureStatisticsCommand::setMaxNumFeaturesReadForAttributes(ZOR_UInt32 max)
{
    maxFeaturesForAttributes_ = max;
}

ZOR_UInt32 QZORReadFeatureStatisticsCommand::maxNumFeaturesReadForAttributes() const
{
    return maxFeaturesForAttributes_;
}

void QZORReadFeatureStatisticsCommand::detectMultipleAttributeTypes(bool detect)
{
    detectMultipleAttributeTypes_ = detect;
}

// Codes 0 to 18 count as flat, except 14. A code outside that range, negative ones included,
// leaves the dimension as it is.
bool QZORReadFeatureStatisticsCommand::is2D(int geometryClass)
{
    return geometryClass >= 0 && geometryClass <= 18 && geometryClass != 14;
}

// Only x and y are tested. An extreme z does not keep a feature out of the bounds, though
// checkExtent() prints z in its warning.
bool QZORReadFeatureStatisticsCommand::isValid(const QZORBounds &b)
{
    for (double v : {b.minX, b.minY, b.maxX, b.maxY}) {
        if (v < -kExtremeCoordinate || v > kExtremeCoordinate)
            return false;
    }
    return true;
}

void QZORReadFeatureStatisticsCommand::beginRead()
{
    extremeExtentCount_ = 0;
    processedCount_ = 0;
    // Starts at 3 and can only be lowered during a read: by the first flat geometry kind, or in
    // endRead() by the state of the overall bounds.
    statistics_.dimension = 3;
    statistics_.featureTypeNames.clear();
    statistics_.featureTypeStatistics.clear();
    statistics_.featureIndexToTypeIndex.clear();
    statistics_.typeIndexToFeatureIndex.clear();
}

void QZORReadFeatureStatisticsCommand::gatherAttributeTypes(const IZORFeature &feature, FeatureTypeStatistics &record)
{
    ZORStringArray names;
    feature.getAllAttributeNames(names);
    for (ZOR_UInt32 i = 0; i < names.entries(); ++i) {
        const char *name = names.elementAt(i);
        const int code = int(feature.getAttributeType(name));
        QString encoding;
        // Only encoded strings have an encoding to ask for; other types are paired with an empty
        // name.
        if (code == ZOR_ATTR_ENCODED_STRING) {
            ZORString text;
            feature.getAttributeEncoding(name, text);
            encoding = text.toUtf8String();
        }
        const QString key = QString::fromUtf8(name);
        // The set absorbs repeats, so an attribute that looks the same in a thousand features
        // still has one entry.
        if (detectMultipleAttributeTypes_)
            record.attributeTypes[key].insert({code, encoding});
        else if (!record.attributeTypes.contains(key))
            record.attributeTypes.insert(key, {{code, encoding}});
    }
}

void QZORReadFeatureStatisticsCommand::gatherCoordinateSystem(const IZORFeature &feature, FeatureTypeStatistics &record)
{
    const QString coordSys = QString::fromUtf8(feature.getCoordSys());
    // The name is recorded before the early return, so that an empty one is kept in the type's
    // record too.
    record.coordinateSystems.insert(coordSys);
    // Definitions are shared by all feature types and looked up once per name. A lookup that fails
    // stores nothing, so the next feature with that name tries again.
    if (coordSys.isEmpty() || statistics_.coordinateSystemDefinitions.contains(coordSys))
        return;
    IZORSession *session = getSession();
    IZORCoordSysManager *manager = session ? session->coordSysManager() : nullptr;
    if (!manager)
        return;
    QZORStringArray parameters;
    if (manager->getCoordSysParms(coordSys.toUtf8().constData(), parameters) == ZOR_SUCCESS)
        statistics_.coordinateSystemDefinitions.insert(coordSys, parameters.toStringList());
}

// Adds an acceptable extent to the type's bounds. An extreme one is kept out, since it would
// stretch the bounds beyond use, and the feature's overall position is noted instead.
void QZORReadFeatureStatisticsCommand::checkExtent(const QZORBounds &extent, int position,
                                                   FeatureTypeStatistics &record)
{
    if (isValid(extent)) {
        record.bounds.expandBy(extent);
        return;
    }
    if (extremeExtentCount_ < kMaxExtremeWarnings)
        QZORLogManager::instance()->logWarning(
            tr("The feature (%1) extents: minx='%2', miny='%3', minz='%4', maxx='%5', maxy='%6', maxz='%7' is too "
               "extreme. This feature will not be drawn in the graphics view")
                .arg(getCurrentFeatureIndex())
                .arg(shortest(extent.minX), shortest(extent.minY), shortest(extent.minZ), shortest(extent.maxX),
                     shortest(extent.maxY), shortest(extent.maxZ)),
            kContext);
    // Counting goes on after the warnings stop, so that endRead() reports the true total: 12
    // extreme features give 10 warnings and a total of 12.
    ++extremeExtentCount_;
    record.invalidExtentFeatures.insert(position);
}

bool QZORReadFeatureStatisticsCommand::processFeature(const IZORFeature &feature)
{
    const QString type = QString::fromUtf8(feature.getFeatureType());
    // This check must come before operator[] below, which creates the record and would make every
    // type look known. The list also keeps the order of first appearance, which a QHash does not.
    if (!statistics_.featureTypeStatistics.contains(type))
        statistics_.featureTypeNames.append(type);
    FeatureTypeStatistics &record = statistics_.featureTypeStatistics[type];
    // Both positions are zero-based and taken before the counters advance. For features of types
    // A, B, A the third has n = 2 and c = 1, so the maps hold 2 to (A, 1) and (A, 1) to 2.
    const int c = record.featureCount;
    const int n = processedCount_;
    if (options_ & FeatureIndexes) {
        statistics_.featureIndexToTypeIndex.insert(n, {type, c});
        statistics_.typeIndexToFeatureIndex.insert({type, c}, n);
    }
    ++record.featureCount;
    // With a limit of 2, features with c = 0 and c = 1 are examined; at c = 2 the test 3 <= 2
    // fails.
    if ((options_ & AttributeTypes) && ZOR_UInt32(c + 1) <= maxFeaturesForAttributes_)
        gatherAttributeTypes(feature, record);
    if (options_ & CoordinateSystems)
        gatherCoordinateSystem(feature, record);

    QZORBounds extent;
    // The arguments go in pairs per axis, minimum then maximum, not all minima first.
    feature.boundingCube(extent.minX, extent.maxX, extent.minY, extent.maxY, extent.minZ, extent.maxZ);
    // Features without geometry are tested here as well, while checkExtent() sees only those with
    // geometry. A position added by both is held once, as the container is a set.
    if ((options_ & InvalidExtents) && !extent.isValid(false, false, true))
        record.invalidExtentFeatures.insert(n);
    if (feature.hasGeometry() == ZOR_TRUE) {
        // One visit serves both options, so asking for either fills the geometry classes and may
        // lower the dimension.
        if (options_ & (GeometryClasses | Dimension)) {
            QZORGeometryClassVisitor visitor;
            if (const IZORGeometry *geometry = feature.getGeometry())
                geometry->acceptGeometryVisitorConst(visitor);
            for (int geometryClass : visitor.geometryClasses()) {
                if (statistics_.dimension == 3 && is2D(geometryClass))
                    statistics_.dimension = 2;
                record.geometryClasses.insert(geometryClass);
            }
        }
        // Either option runs the whole check, so the bounds and the set of invalid extents are
        // both updated.
        if (options_ & (Extents | InvalidExtents))
            checkExtent(extent, n, record);
    }
    ++processedCount_;
    if (processedCount_ % kStatusInterval == 0)
        QZORLogManager::instance()->logStatus(tr("Features read: %1").arg(processedCount_));
    return true;
}

void QZORReadFeatureStatisticsCommand::endRead()
{
    // The overall bounds are built from the type bounds, which already leave out extreme extents.
    // qAsConst keeps the loop from detaching the shared hash.
    for (const FeatureTypeStatistics &record : qAsConst(statistics_.featureTypeStatistics))
        statistics_.bounds.expandBy(record.bounds);
    // Overall bounds that fail this check make the dimension 2, whatever geometry kinds were met.
    if (!statistics_.bounds.isValid(false, false, true))
        statistics_.dimension = 2;
    QZORLogManager *lm = QZORLogManager::instance();
    lm->logStatus(tr("Total features read: %1").arg(processedCount_));
    if (extremeExtentCount_ > 0)
        lm->logWarning(tr("%1 feature(s) in total will not be drawn in the graphics view due to extreme extents. They "
                          "can be selected as features with no geometry")
                           .arg(extremeExtentCount_),
                       kContext);
    Q_EMIT statisticsRead(statistics_);
}

void QZORReadFeatureStatisticsCommand::notify()
{
    // After loadStateImp() this emits statistics gathered elsewhere, without a read in this
    // object.
    Q_EMIT statisticsRead(statistics_);
    QZORReadFeatureCommand::notify();
}

void QZORReadFeatureStatisticsCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadFeatureCommand::saveConfiguration(stream);
    // The flags are written as a qint32 to fix their width on the stream; loadConfiguration()
    // reads the same width and converts back.
    stream << qint32(options_) << maxFeaturesForAttributes_ << detectMultipleAttributeTypes_;
}

void QZORReadFeatureStatisticsCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadFeatureCommand::loadConfiguration(stream);
    qint32 options = 0;
    stream >> options >> maxFeaturesForAttributes_ >> detectMultipleAttributeTypes_;
    options_ = Options(options);
}

void QZORReadFeatureStatisticsCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << statistics_;
}

void QZORReadFeatureStatisticsCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    stream >> statistics_;
}

QDataStream &operator<<(QDataStream &stream, const QZORReadFeatureStatisticsCommand::FeatureTypeStatistics &record)
{
    return stream << qint32(record.featureCount) << record.bounds << record.geometryClasses << record.attributeTypes
                  << record.invalidExtentFeatures << record.coordinateSystems;
}

// The count passes through a qint32 to match the width written. The order must stay that of the
// operator above, or each later field would be read from the wrong bytes.
QDataStream &operator>>(QDataStream &stream, QZORReadFeatureStatisticsCommand::FeatureTypeStatistics &record)
{
    qint32 count = 0;
    stream >> count >> record.bounds;
    qzorframe::read(stream, record.geometryClasses, record.attributeTypes, record.invalidExtentFeatures,
                    record.coordinateSystems);
    record.featureCount = count;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const QZORReadFeatureStatisticsCommand::Statistics &statistics)
{
    return stream << statistics.featureTypeNames << statistics.bounds << qint32(statistics.dimension)
                  << statistics.featureTypeStatistics << statistics.featureIndexToTypeIndex
                  << statistics.typeIndexToFeatureIndex << statistics.coordinateSystemDefinitions;
}

// The fields are read in three steps but in the order they were written: names, bounds, dimension,
// type records, the two position maps, coordinate system definitions.
QDataStream &operator>>(QDataStream &stream, QZORReadFeatureStatisticsCommand::Statistics &statistics)
{
    qint32 dimension = 3;
    qzorframe::read(stream, statistics.featureTypeNames);
    stream >> statistics.bounds >> dimension;
    qzorframe::read(stream, statistics.featureTypeStatistics, statistics.featureIndexToTypeIndex,
                    statistics.typeIndexToFeatureIndex, statistics.coordinateSystemDefinitions);
    statistics.dimension = dimension;
    return stream;
}
