#pragma once

#include <zor/zor_export.h>
#include <zor/zortypes.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class IZORFeature;
class IZORGeometry;

namespace zor {

class FeatureImpl;

// The searches a reader can be asked for, by the value of "zor_search_type".
namespace search {
constexpr const char *kAllFeatures = "zor_all_features";
constexpr const char *kSpecifiedFeatureList = "zor_specified_feature_list";
constexpr const char *kEnvelopeIntersects = "zor_envelope_intersects";
constexpr const char *kEnvelopeIds = "zor_envelope_ids";
constexpr const char *kClosestId = "zor_closest_id";
constexpr const char *kFeatureTypeIds = "zor_feature_type_ids";
constexpr const char *kNonSpatialIds = "zor_nonspatial_ids";
constexpr const char *kMetadata = "zor_metadata";
ZOR_EXPORT QStringList all();
} // namespace search

// One search as a constraints feature describes it.
struct ZOR_EXPORT SearchRequest
{
    QByteArray type = search::kAllFeatures;
    QList<QByteArray> featureTypes; // "zor_feature_type"; empty: every type
    QList<QByteArray> geometryTypes; // "zor_type"; empty: every geometry
    QString where; // "zor_where"
    QVector<qint64> indexes; // "zor_index_list"
    double minX = 0, minY = 0, maxX = 0, maxY = 0; // the envelope of the coordinates
    bool hasCoordinates = false;
    double maxDistance = -1; // "zor_max_distance"; negative: no limit

    // False with a reason for a search the reader cannot do or malformed values.
    bool parse(const IZORFeature &constraints, const QStringList &supported, QString &error);
    bool wantsType(const QByteArray &featureType) const;
};

// The geometry type word a search's "zor_type" list names ("zor_point", "zor_line",
// "zor_area", "zor_text", "zor_aggregate", "zor_surface", "zor_solid", "zor_raster",
// "zor_point_cloud", "zor_no_geom").
ZOR_EXPORT QByteArray geometryTypeWord(const IZORGeometry *geometry);

// Whether a read feature passes the request's geometry-type and where filters.
ZOR_EXPORT ZOR_Status passesFilters(IZORFeature &feature, const SearchRequest &request, bool &passes, QString &error);

// Shortest distance from a point to the geometry (0 inside an area).
ZOR_EXPORT double distanceTo(const IZORGeometry &geometry, double x, double y);

// Every geometry class bit of a geometry and, for collections and paths, of its parts.
ZOR_EXPORT quint64 geometryClassMask(const IZORGeometry *geometry);

// An answer feature of the id searches: the type and one text attribute of ids.
ZOR_EXPORT void makeIdAnswer(FeatureImpl &answer, const QByteArray &featureType, const char *attribute,
                             const QVector<qint64> &ids);

// What metadata answers carry for one feature type.
struct ZOR_EXPORT TypeMetadata
{
    QByteArray name;
    QByteArray displayName;
    qint64 count = 0;
    double bounds[6]; // min x, max x, min y, max y, min z, max z; NaN where none
    quint64 geometryClasses = 0;
    QList<QByteArray> coordSystems;
    TypeMetadata();
    void grow(const IZORFeature &feature);
};
ZOR_EXPORT void makeMetadataAnswer(FeatureImpl &answer, const TypeMetadata &metadata, const QString &cacheFileName);

} // namespace zor
