#pragma once

// GeoJSON (RFC 7946), format short name "GEOJSON": data made elsewhere in and out. Every
// feature read carries the WGS 84 coordinate system; a feature's type travels in the foreign
// member "zor_feature_type" (else the file's base name). Arcs and other curves are written
// as their vertices; surfaces, solids and grids have no GeoJSON form and are refused.

#include <zor/readers/izoruniversalwriter.h>
#include <zor/readers/zorindexedreader.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QFile>
#include <QJsonValue>
#include <QSaveFile>

#include <memory>

class IZORGeometry;

namespace zor {

constexpr const char *kGeoJsonFormat = "GEOJSON";
constexpr const char *kWgs84 = "LL-WGS84";
// A feature's "id" member travels in this attribute.
constexpr const char *kGeoJsonIdAttribute = "zor_geojson_id";

// JSON null for no geometry; false with a reason for a kind GeoJSON has no form for.
ZOR_EXPORT bool geometryToGeoJson(const IZORGeometry *geometry, QJsonValue &out, QString &error);

class GeoJsonInput;
class GeoJsonTree;

// Reads a GeoJSON file as a stream: opening walks it once for the index, and each read parses
// one feature again from where it starts.
class ZOR_EXPORT GeoJsonReader : public IndexedReader
{
public:
    explicit GeoJsonReader(ZORSession &session);
    ~GeoJsonReader() override;

protected:
    bool scan(const QString &dataset, const QStringList &parameters, QString &error) override;
    bool fetch(qint64 where, FeatureImpl &feature, QString &error) override;
    void release() override;

private:
    QFile file_;
    std::unique_ptr<GeoJsonInput> input_;
    std::unique_ptr<GeoJsonTree> tree_;
    QByteArray defaultType_;
    bool bareGeometry_ = false;
};

// Parses a whole document in memory into features; false with a reason when it is not GeoJSON.
ZOR_EXPORT bool parseGeoJson(const QByteArray &text, const QByteArray &defaultType, ZORSession *session,
                             std::vector<FeatureImpl> &features, QString &error);

// Writes one FeatureCollection; features in other coordinate systems are reprojected to WGS 84.
class ZOR_EXPORT GeoJsonWriter : public WriterBase
{
public:
    explicit GeoJsonWriter(ZORSession &session);
    ~GeoJsonWriter() override;

    // The file is written beside the dataset and takes its name at close(): never half a file.
    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) override;
    ZOR_Status write(const IZORFeature &feature) override;
    ZOR_Status close() override;
    // Leaves no file behind.
    ZOR_Status abort() override;

private:
    std::unique_ptr<QSaveFile> file_;
    bool first_ = true;
};

} // namespace zor
