// Any bytes as they could reach the help viewer's local socket from another local user: the
// first byte picks the size of the reads they arrive in, the rest is the stream. Taking frames
// must neither crash nor buffer without bound, must refuse a length over the cap before taking
// anything, and a frame it takes must be one it would write for the same items.
#include "services/help/qzorhelpviewermessage.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr quint32 kMaxBytes = 1 << 16;

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 32;
    QByteArray buffer;
    for (size_t pos = 1; pos < size; pos += chunk) {
        buffer.append(reinterpret_cast<const char *>(data + pos), int(std::min(chunk, size - pos)));
        for (;;) {
            const QByteArray before = buffer;
            QStringList items;
            bool tooLong = false;
            if (!QZORHelpViewerMessage::takeFrame(buffer, items, kMaxBytes, tooLong)) {
                // Nothing taken: the buffer is as it was, and waits for more or was refused.
                require(buffer == before);
                if (tooLong)
                    return 0;
                break;
            }
            require(!tooLong);
            const qint64 taken = before.size() - buffer.size();
            require(taken >= 4 && taken <= qint64(kMaxBytes) + 4);
            require(before.endsWith(buffer));
            // The items read back from their own frame as they are.
            QByteArray again = QZORHelpViewerMessage::frame(items);
            QStringList back;
            bool refused = false;
            require(QZORHelpViewerMessage::takeFrame(again, back, std::numeric_limits<quint32>::max(), refused));
            require(!refused && back == items && again.isEmpty());
        }
    }
    return 0;
}
