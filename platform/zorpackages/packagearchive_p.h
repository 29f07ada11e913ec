#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct zip;

// A package's zip archive, opened with its central directory checked. Every entry name is
// checked on opening: a name that is absolute, holds a backslash or a ".." part, or names a
// link, a claimed size beyond the limits, or more entries than kEntryCountLimit, makes the
// whole archive invalid.
class PackageArchive
{
public:
    static constexpr qint64 kEntryLimit = qint64(256) << 20;
    static constexpr qint64 kTotalLimit = qint64(1) << 30;
    // Entries, folders included: each costs a check and a file on install.
    static constexpr qint64 kEntryCountLimit = 10000;

    explicit PackageArchive(const QString &path);
    ~PackageArchive();
    PackageArchive(const PackageArchive &) = delete;
    PackageArchive &operator=(const PackageArchive &) = delete;

    bool isValid() const { return error_.isEmpty(); }
    const QString &error() const { return error_; }
    // File entries (folders left out), in archive order.
    const QStringList &entries() const { return entries_; }
    bool contains(const QString &name) const { return entries_.contains(name); }
    // The entry's bytes; false when it cannot be read whole or is longer than it claimed.
    bool read(const QString &name, QByteArray &content) const;

private:
    zip *archive_ = nullptr;
    QStringList entries_;
    QString error_;
};
