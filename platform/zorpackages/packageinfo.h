#pragma once

#include <zorpackages/zorpackages_export.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorutil {
namespace ex {

// What a package file says about itself: its manifest ("package.json" in the zip archive:
// "publisher", "id", "version", "author" and the name lists "transformers", "formats",
// "webServices", "webFileSystems", "pythonPackages"). The name is "<publisher>.<id>"; both
// parts are letters, digits, "_" and "-" only, so they can make folder names. A file that is no
// package, or whose manifest is missing or malformed, gives an info with an empty name and the
// reason in error(). A plain value.
class ZORPACKAGES_EXPORT PackageInfo
{
public:
    PackageInfo() = default;
    // Reads the manifest of a package file (nothing else is extracted).
    explicit PackageInfo(const QString &packageFile);

    static PackageInfo fromManifest(const QByteArray &json, QString *error = nullptr);
    QByteArray toManifest() const;

    QString packageName() const;
    const QString &publisher() const { return publisher_; }
    const QString &identifier() const { return id_; }
    const QString &version() const { return version_; }
    const QString &author() const { return author_; }
    const QStringList &transformers() const { return transformers_; }
    const QStringList &formats() const { return formats_; }
    const QStringList &webServices() const { return webServices_; }
    const QStringList &webFileSystems() const { return webFileSystems_; }
    const QStringList &pythonPackages() const { return pythonPackages_; }
    const QString &packageFile() const { return file_; }
    const QString &error() const { return error_; }

private:
    QString publisher_, id_, version_, author_;
    QStringList transformers_, formats_, webServices_, webFileSystems_, pythonPackages_;
    QString file_;
    QString error_;
};

// Where packages live: one folder per resource kind below the user's "Packages" folder, each
// installed package in its own subfolder there, and its manifest in "installed".
class ZORPACKAGES_EXPORT PackageDirectory
{
public:
    enum Resource { Transformers = 0, Formats = 1, Python = 2, WebServices = 3, WebFileSystems = 4 };

    explicit PackageDirectory(const QString &root);
    const QString &root() const { return root_; }
    // Not created here.
    QString resourceDir(int kind) const;
    // The installed package of that name; an info with an empty name when there is none.
    PackageInfo installedPackage(const QString &name) const;
    QStringList installedNames() const;

private:
    QString root_;
};

// The name a resource of a package shows: "<publisher>.<id>.<name>" (the form of a resource
// that comes with a package) shows as "<name> (<publisher>.<id>)"; any other name as it is.
ZORPACKAGES_EXPORT QString getPackageDisplayName(const QString &resourceName);

} // namespace ex
} // namespace zorutil

// Negative, zero or positive as version a is older than, equal to or newer than b. Versions
// are dot-separated numbers ("2.10.1"); missing parts count as 0, a part that is no number
// as 0 too.
ZORPACKAGES_EXPORT int QZORCompareVersions(const QString &a, const QString &b);
