#pragma once

#include "qzorext_export.h"

#include <QString>

// A place on the server's shared resources: a mount point (as the server names it), its name
// as shown to people, and a folder path inside it (empty for the mount point itself). Hosts
// keep a chosen place as toString() and read it back with fromString().
class QZOREXT_EXPORT QZORServerMountPointItem
{
public:
    QZORServerMountPointItem() = default;
    QZORServerMountPointItem(const QString &mountPoint, const QString &displayName, const QString &path);

    const QString &mountPoint() const { return mountPoint_; }
    const QString &displayName() const { return displayName_; }
    const QString &path() const { return path_; }

    // A place needs a mount point.
    bool isValid() const { return !mountPoint_.isEmpty(); }
    // The display name followed by the path, with nothing in between.
    QString toDisplayString() const { return displayName_ + path_; }
    // Empty for a place that is not valid.
    QString toString() const;
    // An empty place unless the text has exactly three parts.
    static QZORServerMountPointItem fromString(const QString &text);

    bool operator==(const QZORServerMountPointItem &other) const
    {
        return mountPoint_ == other.mountPoint_ && displayName_ == other.displayName_ && path_ == other.path_;
    }

private:
    QString mountPoint_;
    QString displayName_;
    QString path_;
};
