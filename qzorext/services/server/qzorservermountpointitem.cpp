/*
 * Turns a place into one line of text and back, as three encoded parts in a fixed order.
 */
#include "services/server/qzorservermountpointitem.h"

#include <qzorcore/qzorstringcodecs.h>

namespace {
// Writing and reading must use the same separator; text stored earlier could no longer be split
// into its parts if it changed.
const QString kSeparator = QStringLiteral("'");
}

QZORServerMountPointItem::QZORServerMountPointItem(const QString &mountPoint, const QString &displayName,
                                                   const QString &path)
    : mountPoint_(mountPoint)
    , displayName_(displayName)
    , path_(path)
{}

QString QZORServerMountPointItem::toString() const
{
    if (!isValid())
        return QString();
    return QZORListToWwjdEncodedPartsString({mountPoint_, displayName_, path_}, kSeparator);
}

QZORServerMountPointItem QZORServerMountPointItem::fromString(const QString &text)
{
    // The order matches toString(): mount point, display name, path.
    const QStringList parts = QZORStringToWwjdDecodedPartsList(text, kSeparator);
    if (parts.size() != 3)
        return QZORServerMountPointItem();
    return QZORServerMountPointItem(parts.at(0), parts.at(1), parts.at(2));
}
