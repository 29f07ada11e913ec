/*
 * Judges an image by the size its header gives and decodes it only if the pixels would fit the
 * byte limit. Reading from a device and checking a file both go through sizeAcceptable, so they
 * refuse the same sizes with the same messages.
 */
#include "core/qzorboundedimage.h"

#include <QCoreApplication>
#include <QImageReader>

namespace {

// Qt 5 has no allocation limit of its own for readers: the size from the header is checked
// before reading.
bool sizeAcceptable(QImageReader &reader, QString *error)
{
    // An invalid size has two causes, which canRead tells apart for the message: a readable format
    // that gives no size, or data that is no image.
    const QSize size = reader.size();
    if (!size.isValid()) {
        if (error)
            *error = reader.canRead()
                         ? QCoreApplication::translate("QZORBoundedImage",
                                                       "The image does not tell its size and is not read.")
                         : QCoreApplication::translate("QZORBoundedImage", "The data is no readable image.");
        return false;
    }
    if (!QZORImageSizeWithinLimit(size)) {
        if (error)
            *error = QCoreApplication::translate(
                         "QZORBoundedImage",
                         "The image of %1 x %2 pixels is larger than the %3 MiB an image may take and is not read.")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(kQZORImageByteLimit >> 20);
        return false;
    }
    return true;
}

} // namespace

bool QZORImageSizeWithinLimit(const QSize &size)
{
    // The product is taken in 64 bits, since 32768 x 16384 x 4 already exceeds an int. The limit
    // itself is allowed: 8192 x 4096 x 4 is exactly 134217728 bytes.
    return size.isValid() && qint64(size.width()) * size.height() * 4 <= kQZORImageByteLimit;
}

QImage QZORReadBoundedImage(QIODevice *device, QString *error)
{
    QImageReader reader(device);
    if (!sizeAcceptable(reader, error))
        return QImage();
    QImage image;
    // Decoding can still fail after a good header, for instance on truncated data.
    if (!reader.read(&image)) {
        if (error)
            *error = reader.errorString();
        return QImage();
    }
    return image;
}

bool QZORImageFileWithinLimit(const QString &fileName, QString *error)
{
    QImageReader reader(fileName);
    return sizeAcceptable(reader, error);
}
