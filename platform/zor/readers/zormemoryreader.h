#pragma once

#include <zor/readers/izoruniversalreader.h>
#include <zor/zor_export.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/store/zorsearch.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <deque>

class ZORSession;

namespace zor {

// A reader over features held in memory, answering every search by scanning them. Formats
// whose files are read whole (GeoJSON) fill it in load().
class ZOR_EXPORT MemoryReader : public IZORUniversalReader
{
public:
    MemoryReader(ZORSession &session, const char *formatName);
    ~MemoryReader() override;

    const char *getFormatName() const override { return format_.constData(); }
    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) override;
    ZOR_Status close() override;
    ZOR_Status read(IZORFeature &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status readSchema(IZORFeature &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status setConstraints(const IZORFeature &constraints) override;
    ZOR_Status flushCachedGeometries() override { return ZOR_SUCCESS; }
    void setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency) override;

protected:
    // Fills features(); false with a reason when the file cannot be read.
    virtual bool load(const QString &dataset, const QStringList &parameters, QString &error) = 0;
    std::vector<FeatureImpl> &features() { return features_; }
    ZOR_Status fail(const QString &text);
    ZORSession &session() { return session_; }

private:
    void startSearch();
    QVector<const TypeMetadata *> wantedTypes() const;

    ZORSession &session_;
    QByteArray format_;
    QString dataset_;
    bool open_ = false;
    std::vector<FeatureImpl> features_;
    QVector<TypeMetadata> types_;
    SearchRequest request_;
    QVector<qint64> order_; // the positions the current search reads, in order
    int next_ = 0;
    std::deque<FeatureImpl> answers_;
    bool answerMode_ = false;
    int schemaPos_ = 0;
    ZOR_ProgressCallback progress_ = nullptr;
    ZOR_UInt64 frequency_ = 0;
    ZOR_UInt64 readCount_ = 0;
    bool stopped_ = false;
};

} // namespace zor
