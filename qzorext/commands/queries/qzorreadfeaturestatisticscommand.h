#pragma once

#include "commands/readers/qzorreadfeaturecommand.h"
#include "core/qzorbounds.h"
#include "qzorext_export.h"

#include <QFlags>
#include <QHash>
#include <QMetaType>
#include <QPair>
#include <QSet>
#include <QStringList>

// Reads a dataset once and gathers per feature type what a viewer needs before drawing: counts,
// extents, geometry kinds, coordinate systems, attribute types, features without a usable
// extent and maps between overall and per-type positions. The whole answer travels in the
// state, so it comes back from a worker process too.
class QZOREXT_EXPORT QZORReadFeatureStatisticsCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    enum Option {
        Extents = 0x1,
        GeometryClasses = 0x2,
        Dimension = 0x4,
        InvalidExtents = 0x8,
        CoordinateSystems = 0x10,
        FeatureIndexes = 0x20,
        AttributeTypes = 0x40
    };
    Q_DECLARE_FLAGS(Options, Option)

    struct QZOREXT_EXPORT FeatureTypeStatistics
    {
        int featureCount = 0;
        QZORBounds bounds;
        // Engine geometry kind codes met in the type's geometries and their parts.
        QSet<int> geometryClasses;
        // Attribute name to (engine attribute type code, encoding name; empty but for code 12).
        QHash<QString, QSet<QPair<int, QString>>> attributeTypes;
        // Overall positions of the type's features without a usable extent.
        QSet<int> invalidExtentFeatures;
        // The empty name stands for features without a coordinate system.
        QSet<QString> coordinateSystems;
    };

    struct QZOREXT_EXPORT Statistics
    {
        QStringList featureTypeNames;
        int dimension = 3;
        QZORBounds bounds;
        QHash<QString, FeatureTypeStatistics> featureTypeStatistics;
        QHash<int, QPair<QString, int>> featureIndexToTypeIndex;
        QHash<QPair<QString, int>, int> typeIndexToFeatureIndex;
        // Alternating parameter names and values, per coordinate-system name.
        QHash<QString, QStringList> coordinateSystemDefinitions;
    };

    explicit QZORReadFeatureStatisticsCommand(Options options = Options(-1));

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    // Attribute types are gathered for each type's first that many features only (0: none).
    void setMaxNumFeaturesReadForAttributes(ZOR_UInt32 max);
    ZOR_UInt32 maxNumFeaturesReadForAttributes() const;
    // Keep every (type, encoding) pair an attribute shows, not only the first.
    void detectMultipleAttributeTypes(bool detect);

Q_SIGNALS:
    void statisticsRead(const QZORReadFeatureStatisticsCommand::Statistics &statistics);

protected:
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    static bool is2D(int geometryClass);
    static bool isValid(const QZORBounds &bounds);
    void gatherAttributeTypes(const IZORFeature &feature, FeatureTypeStatistics &record);
    void gatherCoordinateSystem(const IZORFeature &feature, FeatureTypeStatistics &record);
    void checkExtent(const QZORBounds &extent, int position, FeatureTypeStatistics &record);

    Options options_;
    ZOR_UInt32 maxFeaturesForAttributes_ = 0;
    bool detectMultipleAttributeTypes_ = false;
    Statistics statistics_;
    int extremeExtentCount_ = 0;
    int processedCount_ = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QZORReadFeatureStatisticsCommand::Options)
Q_DECLARE_METATYPE(QZORReadFeatureStatisticsCommand::Statistics)

QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream,
                                       const QZORReadFeatureStatisticsCommand::FeatureTypeStatistics &record);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream,
                                       QZORReadFeatureStatisticsCommand::FeatureTypeStatistics &record);
// A count, the bounds (six doubles) and four empty containers at the least.
QZOR_FRAME_RECORD(QZORReadFeatureStatisticsCommand::FeatureTypeStatistics, 44)
QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream,
                                       const QZORReadFeatureStatisticsCommand::Statistics &statistics);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, QZORReadFeatureStatisticsCommand::Statistics &statistics);
