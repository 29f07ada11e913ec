#pragma once

#include <zor/features/zorfeatureimpl.h>
#include <zor/readers/zorreaderbase.h>
#include <zor/store/zorpvq.h>
#include <zor/store/zorsearch.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <deque>

class ZORSession;

namespace zor {

// A reader for formats without an index of their own (GeoJSON): opening scans the file once
// and keeps, for each feature, only where to find it again with its type and extent, beside
// each type's metadata and schema. Every search is answered from that index and features
// are fetched again one at a time, so memory stays bounded by the index and one feature.
class ZOR_EXPORT IndexedReader : public SearchingReader
{
public:
    IndexedReader(ZORSession &session, const char *formatName);
    ~IndexedReader() override;

    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) final;
    ZOR_Status close() final;

protected:
    // Reads the whole file once, handing every feature to addFeature() in file order; false
    // with a reason when it is not of the format.
    virtual bool scan(const QString &dataset, const QStringList &parameters, QString &error) = 0;
    // Fills the feature again from where addFeature() was told it is; false with a reason.
    virtual bool fetch(qint64 where, FeatureImpl &feature, QString &error) = 0;
    // Lets go of the file after close() or a failed scan.
    virtual void release() = 0;
    // One feature met by scan(); where: what fetch() needs to find it again.
    void addFeature(qint64 where, const FeatureImpl &feature);

private:
    struct Entry
    {
        qint64 where;
        double box[4]; // min x, max x, min y, max y; NaN without coordinates
        qint32 type;
        bool spatial;
    };
    struct Type
    {
        TypeMetadata meta;
        QVector<SchemaAttribute> attributes;
        QVector<qint32> kinds;
    };

    bool isOpen() const override { return open_; }
    ZOR_Status startSearch() override;
    ZOR_Status readFeature(FeatureImpl &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status readTypeSchema(int index, FeatureImpl &feature, bool &past) override;
    bool meets(const Entry &entry) const;
    ZOR_Status answerClosest(int type, QVector<qint64> &ids);

    QString dataset_;
    bool open_ = false;
    std::deque<Entry> entries_; // a deque: growing it never copies the whole index
    QVector<Type> types_;
    QHash<QByteArray, int> typeIndex_;
    QVector<qint64> order_; // the positions the current search reads, in order
    int next_ = 0;
    FeatureImpl scratch_;
};

} // namespace zor
