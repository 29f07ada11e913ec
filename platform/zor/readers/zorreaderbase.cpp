/*
 * The shared layer between callers and the concrete readers and writers, handling errors, progress
 * counting and the course of a search. setConstraints() parses a request, clears what the last
 * search left and calls the subclass's startSearch(); read() then either drains the queued answers
 * or asks readFeature() for the next feature. readSchema() moves along its own position,
 * independent of the search. Both reads go through withTarget(), which refuses a closed reader or
 * a foreign feature before the subclass is called.
 */
#include <zor/readers/zorreaderbase.h>

#include <zor/readers/zorformatregistry.h>

#include <zor/zorsession.h>

#include <QFileInfo>

#include <typeinfo>

namespace zor {

ReaderBase::ReaderBase(ZORSession &session, const char *formatName, bool prefixErrors)
    : session_(session)
    , format_(formatName)
    , prefixErrors_(prefixErrors)
{}

void ReaderBase::setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency)
{
    // Without a callback countRead() never takes the remainder, so a frequency of 0 cannot divide
    // by zero.
    progress_ = frequency > 0 ? callback : nullptr;
    frequency_ = frequency;
}

ZOR_Status ReaderBase::fail(const QString &text) const
{
    session_.setLastError(prefixErrors_ ? QStringLiteral("%1 reader: %2").arg(QString::fromLatin1(format_), text)
                                        : text);
    return ZOR_FAILURE;
}

bool ReaderBase::countRead()
{
    ++readCount_;
    // The order of the tests matters: with a frequency of 100 the callback runs only at counts
    // 100, 200 and so on, and its own answer decides whether reading goes on.
    return !progress_ || readCount_ % frequency_ != 0 || progress_(readCount_);
}

SearchingReader::SearchingReader(ZORSession &session, const char *formatName) : ReaderBase(session, formatName) {}

// The path is written even on failure, then holding the name as it was given.
ZOR_Status SearchingReader::checkDatasetFile(const char *dataset, QString &path) const
{
    path = QString::fromUtf8(dataset ? dataset : "");
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("the dataset '%1' does not exist").arg(path));
    if (!info.isFile())
        return fail(QStringLiteral("the dataset '%1' is not a file").arg(path));
    path = info.absoluteFilePath();
    return ZOR_SUCCESS;
}

void SearchingReader::clearAnswers()
{
    answers_.clear();
    answerMode_ = false;
    stopped_ = false;
    resetReadCount();
}

// The schema position is reset here and not in clearAnswers(), so new constraints do not restart a
// schema walk.
void SearchingReader::resetSearch()
{
    clearAnswers();
    request_ = SearchRequest();
    schemaPos_ = 0;
}

// Queuing further answers leaves the returned reference valid, as the deque grows at its end; it
// must not be used once read() has removed the answer.
FeatureImpl &SearchingReader::queueAnswer()
{
    answers_.emplace_back(&session());
    return answers_.back();
}

ZOR_Status SearchingReader::setConstraints(const IZORFeature &constraints)
{
    if (!isOpen())
        return fail(QStringLiteral("no dataset is open"));
    SearchRequest r;
    QString error;
    ZORFormatDescription format;
    findFormat(QString::fromLatin1(getFormatName()), format);
    if (!r.parse(constraints, format.searches, error))
        return fail(error);
    // Comes after the parse, so rejected constraints leave the running search intact, and before
    // startSearch(), which may queue answers and switch to answer mode.
    clearAnswers();
    request_ = r;
    return startSearch();
}

template <class Read>
ZOR_Status SearchingReader::withTarget(IZORFeature &feature, ZOR_Boolean &endOfData, Read read)
{
    endOfData = ZOR_FALSE;
    if (!isOpen())
        return fail(QStringLiteral("no dataset is open"));
    // The engine's own features are the rule, and a test of the exact type costs a fraction
    // of a cast through the hierarchy on every feature read.
    auto *target = typeid(feature) == typeid(FeatureImpl) ? static_cast<FeatureImpl *>(&feature)
                                                          : dynamic_cast<FeatureImpl *>(&feature);
    if (!target)
        return fail(QStringLiteral("the feature was not made by this engine"));
    return read(*target);
}

ZOR_Status SearchingReader::read(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    return withTarget(feature, endOfData, [&](FeatureImpl &target) {
        if (stopped_ || (answerMode_ && answers_.empty())) {
            endOfData = ZOR_TRUE;
            return ZOR_SUCCESS;
        }
        if (answerMode_) {
            target = answers_.front();
            answers_.pop_front();
            return ZOR_SUCCESS;
        }
        const ZOR_Status s = readFeature(target, endOfData);
        // Only delivered features count, not failures, the end or queued answers. When the
        // callback asks to stop, this feature is still returned and the next read reports the end.
        if (s == ZOR_SUCCESS && !endOfData && !countRead())
            stopped_ = true;
        return s;
    });
}

ZOR_Status SearchingReader::readSchema(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    return withTarget(feature, endOfData, [&](FeatureImpl &target) {
        bool past = false;
        const ZOR_Status s = readTypeSchema(schemaPos_, target, past);
        // The position stays put once past the last type, so further calls keep reporting the end.
        if (past)
            endOfData = ZOR_TRUE;
        else
            ++schemaPos_;
        return s;
    });
}

WriterBase::WriterBase(ZORSession &session, const char *formatName) : session_(session), format_(formatName) {}

// The open state is passed in because this base does not keep one. A null result means the error
// is already set, so the caller need only return a failure.
const FeatureImpl *WriterBase::writable(const IZORFeature &feature, bool isOpen) const
{
    if (!isOpen) {
        fail(QStringLiteral("no dataset is open"));
        return nullptr;
    }
    const auto *f = dynamic_cast<const FeatureImpl *>(&feature);
    if (!f)
        fail(QStringLiteral("the feature was not made by this engine"));
    return f;
}

ZOR_Status WriterBase::fail(const QString &text) const
{
    session_.setLastError(QStringLiteral("%1 writer: %2").arg(QString::fromLatin1(format_), text));
    return ZOR_FAILURE;
}

} // namespace zor
