#pragma once

// Decoding images from outside (a server's answer, a file the user dropped in) within a bound
// of decoded memory, so that a small, highly compressed file cannot claim gigabytes.

#include "qzorext_export.h"

#include <QImage>
#include <QString>

class QIODevice;

// Decoded pixels an outside image may take: 128 MiB at four bytes a pixel.
constexpr qint64 kQZORImageByteLimit = qint64(128) << 20;

// Whether an image of that size stays within kQZORImageByteLimit.
QZOREXT_EXPORT bool QZORImageSizeWithinLimit(const QSize &size);

// Reads an image from `device` (format from the content), refusing one whose header announces
// more than the limit, or no size at all, before anything is decoded. A null image on failure,
// with the reason in `error` (user-visible text) when given.
QZOREXT_EXPORT QImage QZORReadBoundedImage(QIODevice *device, QString *error = nullptr);

// The same check for an image file, without decoding it: true when its header announces a size
// within the limit; false, with the reason in `error`, otherwise.
QZOREXT_EXPORT bool QZORImageFileWithinLimit(const QString &fileName, QString *error = nullptr);
