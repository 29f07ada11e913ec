#pragma once

// What build the host runs on: the engine's build-information table, the version, locale,
// code page, home folder and operating system with their labels, and release names of builds.

#include "qzorext_export.h"

#include "core/qzorbuildfacts.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

#include <tuple>

// Read from an engine session once per process; later calls return the cached table.
QZOREXT_EXPORT const QHash<QString, QString> &QZORBuildAndLicenseInfo();
QZOREXT_EXPORT void QZORClearBuildAndLicenseInfo();
// Fills the cached table from "key,value,..." text; a leading "^" selects the quoted list form.
QZOREXT_EXPORT void QZORSetBuildStringHash(const QString &text);

// (locale name, process encoding name)
QZOREXT_EXPORT std::tuple<QString, QString> QZORGetLocaleInfo();

// The facts an about box or a support report shows (version, locale, code page, home folder,
// operating system) with their labels, read once from the engine. GUI thread only.
class QZOREXT_EXPORT QZORBuildInfo : public QObject
{
    Q_OBJECT
public:
    // Lives as a child of the application object; made anew once that is gone.
    static QZORBuildInfo *instance();

    QString version() const;
    QString locale() const;
    QString codePage() const;
    QString homeFolder() const;
    QString operatingSystem() const;

    static QString versionLabel();
    static QString localeLabel();
    static QString codePageLabel();
    static QString homeFolderLabel();
    static QString operatingSystemLabel();

    // The release whose range of builds holds the build; empty beyond the last range.
    QString versionNameFromBuild(int build) const;

    // The layout of the version-names file: a header line, then lines whose field 2 is the
    // release name and field 6 the last build of that release; the first line naming a build wins.
    static QMap<int, QString> parseVersionNames(const QString &csvText);

private:
    explicit QZORBuildInfo(QObject *parent);
    QString fact(const QString &name) const;

    QHash<QString, QString> facts_;
    QMap<int, QString> versionNames_;
};
