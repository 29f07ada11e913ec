// Any bytes as a pasted table payload: the first byte picks the format the bytes claim to be
// in, the rest is the payload. What the check lets through must decode in Qt's own model
// without claiming more than the bounds, and the decoded rows must land above the blank row.
#include "models/qzorblankrowmodel.h"
#include "models/qzoritemdatarole.h"
#include "models/qzoritemmodelpayload_p.h"

#include <QMimeData>
#include <QStandardItemModel>

#include <cstdint>
#include <cstdlib>

static void require(bool ok)
{
    if (!ok)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString formats[] = {QZORItemModelPayload::standardModelFormat(), QZORItemModelPayload::abstractModelFormat(),
                               QStringLiteral("RANGE_TABLE")};
    const QString format = formats[data[0] % 3];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QMimeData payload;
    payload.setData(format, bytes);
    if (!QZORItemModelPayload::isSafe(&payload))
        return 0;
    require(QZORItemModelPayload::isWellFormed(format, bytes));

    QStandardItemModel source(2, 2);
    QZORBlankRowModel model;
    model.setSourceModel(&source);
    model.dropMimeData(&payload, Qt::CopyAction, model.rowCount(), 0, QModelIndex());
    require(source.rowCount() <= 2 + QZORItemModelPayload::maxRowSpan);
    require(source.columnCount() <= QZORItemModelPayload::maxColumns + 2);
    require(model.index(model.rowCount() - 1, 0).data(BlankRowRole).toBool());
    return 0;
}
