#pragma once

#include "qzorext_export.h"

#include <uihub/cache.h>
#include <uihub/remotemanagers.h>

class QWidget;
class QZORAbstractLogger;

// Downloads one hub document into the hub cache's folder for its kind: asks before replacing
// an older local template or format, says so when a download fails, and for a document that
// comes inside a package downloads and installs that package and answers the package's
// folder. File names are base names only (never "", ".", ".." or with a separator) and stay
// inside the folder; only https addresses (or the loopback) are fetched. A value; GUI thread.
class QZOREXT_EXPORT QZORStoreFetcher
{
public:
    explicit QZORStoreFetcher(ui::hub::Cache::DocumentType kind) : kind_(kind) {}

    // The local file (or the installed package's folder); empty when nothing was fetched, at
    // once without a hub cache or a download address.
    QString fetch(const ui::hub::Cache::Document &document, QZORAbstractLogger *logger, QWidget *parent) const;
    static QString fetch(ui::hub::Cache::DocumentType kind, const ui::hub::Cache::Document &document,
                         QZORAbstractLogger *logger, QWidget *parent);
    static QString fetch(ui::hub::Cache::DocumentType kind, const QString &name, const QString &title,
                         const QString &downloadUrl, const QString &lastModified, const QString &fileName,
                         QZORAbstractLogger *logger, QWidget *parent);

private:
    ui::hub::Cache::DocumentType kind_;
};

// A remote manager of one kind joined with a fetcher of that kind. instance() makes the one
// object on the first call and answers null while there is no hub cache.
class QZOREXT_EXPORT RemoteTemplateFetcher : public ui::hub::RemoteTemplateManager, public QZORStoreFetcher
{
    Q_OBJECT
public:
    static RemoteTemplateFetcher *instance();

protected:
    RemoteTemplateFetcher();
};

class QZOREXT_EXPORT RemoteTransformerFetcher : public ui::hub::RemoteTransformerManager, public QZORStoreFetcher
{
    Q_OBJECT
public:
    static RemoteTransformerFetcher *instance();

protected:
    RemoteTransformerFetcher();
};

class QZOREXT_EXPORT RemoteFormatFetcher : public ui::hub::RemoteFormatManager, public QZORStoreFetcher
{
    Q_OBJECT
public:
    static RemoteFormatFetcher *instance();

protected:
    RemoteFormatFetcher();
};

class QZOREXT_EXPORT RemotePackageFetcher : public ui::hub::RemotePackageManager, public QZORStoreFetcher
{
    Q_OBJECT
public:
    static RemotePackageFetcher *instance();

protected:
    RemotePackageFetcher();
};
