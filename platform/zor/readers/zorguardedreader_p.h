#pragma once

#include <zor/readers/izoruniversalreader.h>

#include <QString>

#include <memory>

class ZORSession;

namespace zor {

// Stands in front of every format's reader that the session makes, so that running out of
// memory inside one (a forged record, a hostile store, a search over either) ends that call
// with a failure and a reason in the session's last error, never with an exception through
// the interface. Owns the reader; used on the thread that uses the reader.
class AllocationGuardedReader : public IZORUniversalReader
{
public:
    AllocationGuardedReader(ZORSession &session, IZORUniversalReader *reader);
    ~AllocationGuardedReader() override;

    const char *getFormatName() const override { return reader_->getFormatName(); }
    ZOR_Status open(const char *dataset, const IZORStringArray &parameters) override;
    ZOR_Status close() override;
    ZOR_Status read(IZORFeature &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status readSchema(IZORFeature &feature, ZOR_Boolean &endOfData) override;
    ZOR_Status setConstraints(const IZORFeature &constraints) override;
    ZOR_Status flushCachedGeometries() override;
    void setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency) override;

private:
    template <class Call>
    ZOR_Status guarded(Call call);
    // Reports the failure of a call that ran out of memory; always ZOR_FAILURE.
    ZOR_Status outOfMemory();

    ZORSession &session_;
    std::unique_ptr<IZORUniversalReader> reader_;
};

} // namespace zor
