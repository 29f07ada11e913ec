#pragma once

#include <zorpackages/packageinfo.h>
#include <zorpackages/zorpackages_export.h>

#include <QHash>
#include <QMutex>
#include <QString>

// Installs and removes packages. A package is a zip archive with its manifest ("package.json"),
// its files below folders named after the resource kinds ("transformers/", "formats/",
// "python/", "webservices/", "webfilesystems/") and a signature ("package.sig"): an OpenSSL
// signature (Ed25519, or SHA-256 with RSA or EC keys) over the signed digest list, one line
// "<entry name> <SHA-256 hex>" per other entry, in name order. Only a package whose signature
// verifies against one of the trusted public keys (PEM texts in the list setting
// "Packages/TrustedKeys" of the product) is installed; there are no built-in keys. Entries that
// are absolute, climb with "..", are links, or claim more than 256 MiB (1 GiB in all) refuse
// the whole package before anything is written. Thread-safe; install and uninstall may run on
// a worker thread.
class ZORPACKAGES_EXPORT QZORPackageManager
{
public:
    typedef zorutil::ex::PackageDirectory::Resource PackageResource;

    static QZORPackageManager *instance();

    // The folder below which packages are installed; by default the user's resource folder
    // "Packages". Changing it is for tests and for hosts with their own folder.
    zorutil::ex::PackageDirectory packageBaseDir() const;
    void setPackageBaseDir(const QString &root);

    QHash<QString, zorutil::ex::PackageInfo> installedPackages() const;
    // Whether the package file's signature verifies against a trusted key.
    bool trustedSource(const zorutil::ex::PackageInfo &info) const;
    // Installs; name receives the installed package's name. An empty result is success, else
    // the error lines. replace: an installed version of the same name is replaced (without it
    // an installed package is an error).
    QString install(const QString &packageFile, QString &name, bool replace);
    QString uninstall(const QString &name);
    // The package's folder of that resource kind (instance: 0, reserved).
    QString resourceDirPath(const QString &name, PackageResource kind, int instance) const;

    // Help that installed packages bring: a transformer T that the manifest of the package
    // <publisher>.<id> lists has the help keyword "yrx_<publisher>_<id>_<T>" (every "." of T
    // written "_"), and its help is the page "<T>.htm" that the package installs beside the
    // transformer. Whether such a page is installed for the keyword:
    bool helpKeywordExists(const QString &keyword) const;
    // The page's address (a file URL), "" when none is installed.
    QString helpKeywordData(const QString &keyword) const;

private:
    QZORPackageManager() = default;
    QString helpPage(const QString &keyword) const;
    zorutil::ex::PackageDirectory directoryLocked() const;
    mutable QMutex mutex_;
    QString root_;
};
