#pragma once

#include <zor/features/zorfeatureimpl.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/store/zorsearch.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QString>

#include <deque>

class ZORSession;

namespace zor {

// What every engine reader shares: its format's name, failures reported into the session,
// and the progress callback. Not copyable; used on one thread at a time, like any reader.
class ZOR_EXPORT ReaderBase : public IZORUniversalReader
{
public:
    // prefixErrors: failures read "<format> reader: <text>"; without it the text alone.
    ReaderBase(ZORSession &session, const char *formatName, bool prefixErrors = true);
    ReaderBase(const ReaderBase &) = delete;
    ReaderBase &operator=(const ReaderBase &) = delete;

    const char *getFormatName() const override { return format_.constData(); }
    ZOR_Status flushCachedGeometries() override { return ZOR_SUCCESS; }
    void setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency) override;

protected:
    ZORSession &session() const { return session_; }
    // Sets the session's last error; always ZOR_FAILURE.
    ZOR_Status fail(const QString &text) const;
    // Counts one feature read; false when the progress callback asked to stop.
    bool countRead();
    void resetReadCount() { readCount_ = 0; }

private:
    ZORSession &session_;
    QByteArray format_;
    bool prefixErrors_;
    ZOR_ProgressCallback progress_ = nullptr;
    ZOR_UInt64 frequency_ = 0;
    ZOR_UInt64 readCount_ = 0;
};

// A reader of one file that answers the engine's searches (zor/store/zorsearch.h): it checks
// the call order and the feature it is given, parses constraints against its format's
// catalogue, and hands out answers queued by the id and metadata searches before it asks the
// subclass for features or schemas.
class ZOR_EXPORT SearchingReader : public ReaderBase
{
public:
    SearchingReader(ZORSession &session, const char *formatName);

    ZOR_Status read(IZORFeature &feature, ZOR_Boolean &endOfData) final;
    ZOR_Status readSchema(IZORFeature &feature, ZOR_Boolean &endOfData) final;
    ZOR_Status setConstraints(const IZORFeature &constraints) final;

protected:
    virtual bool isOpen() const = 0;
    // Starts request(): either queues answers or makes readFeature() give the features.
    virtual ZOR_Status startSearch() = 0;
    // The next feature of the search into the caller's feature; at the end sets endOfData and
    // leaves the feature as it was.
    virtual ZOR_Status readFeature(FeatureImpl &feature, ZOR_Boolean &endOfData) = 0;
    // The schema feature of type `index` (in the order types were met); sets past instead once
    // index is beyond the last type.
    virtual ZOR_Status readTypeSchema(int index, FeatureImpl &feature, bool &past) = 0;

    // The absolute path of the dataset, or a failure when it names no existing file.
    ZOR_Status checkDatasetFile(const char *dataset, QString &path) const;
    // Forgets the current search and the schema position; the next search is every feature.
    void resetSearch();
    // Queues an answer feature of an id or metadata search; read() hands these out in order.
    FeatureImpl &queueAnswer();
    const SearchRequest &request() const { return request_; }
    // After a search that queues answers: read() gives only them.
    void answerOnly() { answerMode_ = true; }

private:
    void clearAnswers();
    // Runs read(target) on the caller's feature as the engine's, after the checks every read makes.
    template <class Read>
    ZOR_Status withTarget(IZORFeature &feature, ZOR_Boolean &endOfData, Read read);

    SearchRequest request_;
    std::deque<FeatureImpl> answers_;
    bool answerMode_ = false;
    bool stopped_ = false;
    int schemaPos_ = 0;
};

// What every engine writer shares: its format's name and failures reported into the session
// as "<format> writer: <text>".
class ZOR_EXPORT WriterBase : public IZORUniversalWriter
{
public:
    WriterBase(ZORSession &session, const char *formatName);
    WriterBase(const WriterBase &) = delete;
    WriterBase &operator=(const WriterBase &) = delete;

    const char *getFormatName() const override { return format_.constData(); }

protected:
    ZORSession &session() const { return session_; }
    // Sets the session's last error; always ZOR_FAILURE.
    ZOR_Status fail(const QString &text) const;
    // The feature to write as the engine's, after the checks every write makes; null, with
    // the failure reported, when one fails.
    const FeatureImpl *writable(const IZORFeature &feature, bool isOpen) const;

private:
    ZORSession &session_;
    QByteArray format_;
};

} // namespace zor
