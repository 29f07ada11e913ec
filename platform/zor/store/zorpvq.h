#pragma once

// The engine's feature store ("PVQ", *.pvq): a SQLite database of our own schema.
//
//   pvq_info(key, value)        "format" = "PVQ", "version" = "1"
//   pvq_coordsys(cs_id, name)   coordinate-system names, 0 is none
//   pvq_types(type_id, name, display_name, count, min_x, max_x, min_y, max_y, min_z, max_z,
//             geometry_mask, coord_systems, schema)
//                               per-type metadata, so metadata answers need no scan
//   pvq_features(fid, type_id, cs_id, spatial, attrs, geom)
//                               the features in writing order; fid is the position from 0
//   pvq_rtree_<type_id>         an R*tree over the 2D boxes of that type's features

#include <zor/features/zorfeaturecodec.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/readers/zorreaderbase.h>
#include <zor/store/zorsearch.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <deque>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class ZORSession;

namespace zor {

constexpr qint32 kPvqApplicationId = 0x50565131; // "PVQ1"
constexpr const char *kPvqFormat = "PVQ";

// One attribute of a type's schema: the first type met under that name.
struct SchemaAttribute
{
    QByteArray name;
    qint32 type = ZOR_ATTR_UNDEFINED;
    QByteArray encoding;
    bool isList = false;
};

ZOR_EXPORT QByteArray encodeSchema(const QVector<SchemaAttribute> &attributes, const QVector<qint32> &geometryKinds);
ZOR_EXPORT bool decodeSchema(const QByteArray &blob, QVector<SchemaAttribute> &attributes,
                             QVector<qint32> &geometryKinds);
// Adds what a feature of the type brings to its schema: the attributes not named yet and its
// geometry kind.
ZOR_EXPORT void growSchema(QVector<SchemaAttribute> &attributes, QVector<qint32> &geometryKinds,
                           const FeatureImpl &feature);
// The schema feature of one type, as readSchema answers it.
ZOR_EXPORT void makeSchemaFeature(FeatureImpl &feature, const QByteArray &type, const QByteArray &coordSys,
                                  const QVector<SchemaAttribute> &attributes, const QVector<qint32> &geometryKinds);

// Writes a feature store under a temporary name and gives it the dataset's name at close(),
// so the dataset only ever holds a complete store.
class ZOR_EXPORT PvqWriter : public WriterBase
{
public:
    explicit PvqWriter(ZORSession &session);
    ~PvqWriter() override;

    // parameters: "DISPLAY_NAME_<type>" gives a type its display name.
    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) override;
    ZOR_Status write(const IZORFeature &feature) override;
    ZOR_Status close() override;
    ZOR_Status abort() override;

private:
    struct Type;
    Type &typeOf(const QByteArray &name);
    qint64 coordSysId(const QByteArray &name);
    void discard();

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *insert_ = nullptr;
    sqlite3_stmt *insertCs_ = nullptr;
    QString dataset_;
    QString temporary_;
    QHash<QString, QString> displayNames_;
    std::deque<Type> types_;
    QHash<QByteArray, Type *> typeByName_;
    QHash<QByteArray, qint64> coordSys_;
    qint64 nextFid_ = 0;
    QByteArray attrs_, geom_;
};

// Reads a feature store: every search is answered by SQL over the store's own tables, and
// features are decoded row by row. Used on one thread at a time.
class ZOR_EXPORT PvqReader : public SearchingReader
{
public:
    explicit PvqReader(ZORSession &session);
    ~PvqReader() override;

    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) override;
    ZOR_Status close() override;

private:
    struct Type
    {
        qint64 id = 0;
        TypeMetadata meta;
        QByteArray schema;
    };
    typedef QVector<QVariant> Parameters;
    bool isOpen() const override { return db_ != nullptr; }
    ZOR_Status startSearch() override;
    ZOR_Status readFeature(FeatureImpl &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status readTypeSchema(int index, FeatureImpl &feature, bool &past) override;
    // SQLite's progress handler: stops a statement once the call's work or memory is past its bound.
    static int checkWork(void *reader);
    // Starts counting the work of one reader call.
    void startWork();
    // Takes what SQLite holds now as the base of the memory bound, at the start of a search:
    // asking SQLite for it takes a lock, too dear for every feature read.
    void startMemoryBound();
    QString sqlError() const;
    ZOR_Status prepareRows(const QByteArray &sql, const Parameters &parameters);
    ZOR_Status answerIds(const char *attribute, const QByteArray &condition);
    bool fids(const QByteArray &sql, const Parameters &parameters, QVector<qint64> &out);
    bool loadGeometry(qint64 fid, GeomPtr &geometry);
    static QByteArray envelopeQuery(qint64 typeId);
    static Parameters envelope(double minX, double minY, double maxX, double maxY);
    ZOR_Status answerClosest();
    bool rowToFeature(sqlite3_stmt *row, FeatureImpl &feature);
    QVector<const Type *> wantedTypes() const;
    void finishStatement();

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *rows_ = nullptr;
    sqlite3_stmt *byFid_ = nullptr;
    sqlite3_stmt *geomByFid_ = nullptr;
    FeatureImpl scratch_;
    QString dataset_;
    QVector<Type> types_;
    QHash<qint64, int> typeIndex_;
    QVector<QByteArray> coordSys_;
    bool listMode_ = false; // reading the request's indexes one by one
    int listPos_ = 0;
    bool finished_ = false; // a finished statement would start again if stepped once more
    AttributeRecordCache records_;
    qint64 stepBudget_ = 0;
    qint64 steps_ = 0;
    qint64 memoryAtStart_ = 0;
    bool runaway_ = false;
};

} // namespace zor
