#pragma once

#include "qzorext_export.h"

#include <QByteArray>
#include <QString>

class QMimeData;

// Checks the item-model payloads that Qt's models decode on a drop ("application/
// x-qabstractitemmodeldatalist", "application/x-qstandarditemmodeldatalist") before anything
// decodes them: the clipboard is open to every process, and Qt's decoders allocate by the counts a
// payload claims. A payload passes only when every entry reads completely with the stream status
// intact, cells are flat (no child items), row and column numbers lie within the bounds below (rows
// from 0 to maxRowNumber, spanning fewer than maxRowSpan), values are of plain types (numbers,
// texts, bytes, colours, sizes) and the whole is at most maxBytes long.
class QZOREXT_EXPORT QZORItemModelPayload
{
public:
    static constexpr int maxBytes = 16 * 1024 * 1024;
    static constexpr int maxRowSpan = 100000;
    static constexpr int maxRowNumber = 10000000;
    static constexpr int maxColumns = 1024;
    static constexpr int maxRolesPerCell = 64;

    static QString abstractModelFormat();
    static QString standardModelFormat();
    // Formats other than the two above pass: their models decode them themselves.
    static bool isWellFormed(const QString &format, const QByteArray &bytes);
    // Every format of the payload is well-formed and all of them together are at most twice
    // maxBytes long; false for null.
    static bool isSafe(const QMimeData *data);
};
