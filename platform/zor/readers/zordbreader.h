#pragma once

#include <zor/readers/zorreaderbase.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

class ZORSession;
class IZORFeature;
struct sqlite3;
struct sqlite3_stmt;

// The database format "SQLITE": a SQLite file whose tables are feature types and whose
// columns are attributes. A text column named by the open parameter "GEOMETRY_COLUMN" (by
// default a column called "geometry" or "geom") holds each row's geometry as well-known text
// (POINT, LINESTRING, POLYGON and their MULTI kinds, with or without Z) or as the engine's
// geometry XML; the
// parameter "COORDSYS" names the coordinate system of every feature. Files are opened read
// only.
//
// Searches ("zor_search_type"): "zor_all_features" (default), narrowed by the list
// "zor_feature_type"; "zor_execute_sql" runs the one statement in "zor_sql_statement" exactly as
// given and reads its result rows as features of type "zor_sql_result"; "zor_schema_from_query"
// prepares that statement without running it and reads one schema feature of its columns.
class ZORDbReader : public zor::ReaderBase
{
public:
    static const char *kFormatName;

    explicit ZORDbReader(ZORSession &session);
    ~ZORDbReader() override;

    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) override;
    ZOR_Status close() override;
    ZOR_Status read(IZORFeature &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status readSchema(IZORFeature &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status setConstraints(const IZORFeature &constraints) override;

private:
    enum class Search { AllFeatures, ExecuteSql, SchemaFromQuery };

    void restart();
    bool prepareUserStatement();
    void fillRow(IZORFeature &feature, const QString &type);
    void fillSchema(IZORFeature &feature, const QString &type, sqlite3_stmt *stmt, bool withGeometry);
    void setGeometry(IZORFeature &feature, const QString &text);
    bool isGeometryColumn(const QString &column) const;

    sqlite3 *db_ = nullptr;
    QString dataset_;
    QStringList tables_;
    QStringList wanted_;
    int table_ = 0;
    int schemaTable_ = 0; // the schema is read with a cursor of its own
    sqlite3_stmt *stmt_ = nullptr;
    Search search_ = Search::AllFeatures;
    QByteArray sql_;
    bool schemaGiven_ = false;
    QString geometryColumn_;
    QString coordSys_;
};
