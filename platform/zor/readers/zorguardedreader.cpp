/*
 * Forwards reader calls to an owned reader and turns std::bad_alloc into a status. Calls that
 * return a status pass through guarded() as a lambda; on exhaustion outOfMemory() records the
 * reason in the session and yields ZOR_FAILURE.
 */
#include <zor/readers/zorguardedreader_p.h>

#include <zor/zorsession.h>

#include <new>

namespace zor {

// Takes ownership of reader, which must not be null because calls dereference it unchecked. The
// session is held by reference and must outlive this object.
AllocationGuardedReader::AllocationGuardedReader(ZORSession &session, IZORUniversalReader *reader)
    : session_(session)
    , reader_(reader)
{}

AllocationGuardedReader::~AllocationGuardedReader() = default;

ZOR_Status AllocationGuardedReader::outOfMemory()
{
    session_.setLastError(QStringLiteral("%1 reader: there is not enough memory for the request")
                              .arg(QString::fromUtf8(reader_->getFormatName())));
    return ZOR_FAILURE;
}

// Inlined into every call: the guard runs once for each feature read.
template <class Call>
Q_ALWAYS_INLINE ZOR_Status AllocationGuardedReader::guarded(Call call)
{
    try {
        // A call that completes keeps its own status, failures included.
        return call();
    } catch (const std::bad_alloc &) {
        // Unwinding has already destroyed the failed call's locals, so their memory is released
        // before the message is built.
        return outOfMemory();
    }
}

ZOR_Status AllocationGuardedReader::open(const char *dataset, const IZORStringArray &parameters)
{
    return guarded([&] { return reader_->open(dataset, parameters); });
}

ZOR_Status AllocationGuardedReader::close()
{
    return guarded([&] { return reader_->close(); });
}

ZOR_Status AllocationGuardedReader::read(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    // Both arguments are the caller's own objects, so whatever the reader wrote before running out
    // stays in them.
    return guarded([&] { return reader_->read(feature, endOfData); });
}

ZOR_Status AllocationGuardedReader::readSchema(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    return guarded([&] { return reader_->readSchema(feature, endOfData); });
}

ZOR_Status AllocationGuardedReader::setConstraints(const IZORFeature &constraints)
{
    return guarded([&] { return reader_->setConstraints(constraints); });
}

ZOR_Status AllocationGuardedReader::flushCachedGeometries()
{
    return guarded([&] { return reader_->flushCachedGeometries(); });
}

void AllocationGuardedReader::setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency)
{
    reader_->setProgressCallback(callback, frequency);
}

} // namespace zor
