// Arbitrary bytes as they could arrive from a worker program: the first byte picks the size
// of the reads they are cut into, the rest is the stream.
#include "commands/qzorframereader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qint64 chunk = 1 + data[0] % 64;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qint64 total = qint64(size) - 1;

    // A small bound keeps the harness's memory bounded; the logic is the same at any bound.
    QZORFrameReader reader(1 << 16);
    for (qint64 pos = 0; pos < total; pos += chunk) {
        reader.append(bytes + pos, qMin(chunk, total - pos));
        QByteArray payload;
        QZORFrameReader::Result r;
        while ((r = reader.next(&payload)) == QZORFrameReader::Frame) {
            QUuid id;
            QZORFrameReader::readReplyId(payload, &id);
        }
        if (r == QZORFrameReader::Invalid)
            break;
    }
    return 0;
}
