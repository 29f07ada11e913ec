// Any bytes as a stored drawing style. Reading never runs past the bytes; a read that fails
// leaves an empty component table, and one that succeeds writes back bytes that read equal.
#include "widgets/styles/qzordrawingstyle.h"

#include <QDataStream>

#include <cstdint>
#include <cstdlib>

static void require(bool ok)
{
    if (!ok)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QDataStream in(bytes);
    QZORDrawingStyle style;
    in >> style;
    if (in.status() != QDataStream::Ok) {
        for (int c = 0; c < QZORDrawingStyle::ComponentCount; ++c)
            require(!style.colorOrTransparencyEnabled(QZORDrawingStyle::Component(c))
                    && !style.color(QZORDrawingStyle::Component(c)).isValid());
        return 0;
    }
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out << style;
    QDataStream again(written);
    QZORDrawingStyle copy;
    again >> copy;
    require(again.status() == QDataStream::Ok && copy == style);
    return 0;
}
