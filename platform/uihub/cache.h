#pragma once

#include <uihub/uihub_export.h>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace ui {
namespace hub {

// The local copy of the hub's catalogue: a folder holding "catalogue.json" ({"categories":
// [text], "documents": [{"kind", "name", "title", "downloadUrl", "lastModified",
// "packageName", "fileName"}]}) and one subfolder per document kind for the downloads. One per
// process, made by the host with create(); GUI thread.
class UIHUB_EXPORT Cache
{
public:
    enum DocumentType : quint8 {
        TemplateDocument = 0,
        TransformerDocument = 1,
        FormatDocument = 2,
        PackageDocument = 3
    };
    // One document of the hub.
    struct Document
    {
        DocumentType kind = TemplateDocument;
        QString name;
        QString title;
        QString downloadUrl;
        QString lastModified; // ISO 8601
        QString packageName; // the package that holds it; empty for one of its own
        QString fileName;
    };
    // What the cache knows of a document kind.
    struct Definition
    {
        QString suffix; // the file-name suffix of its downloads, with the dot
    };

    // Null until create().
    static Cache *instance();
    // Makes the process's cache over that folder (replacing an earlier one).
    static Cache *create(const QString &folder);
    static void destroy();

    const QString &folder() const { return folder_; }
    // The transformer categories of the catalogue; empty when it has none or cannot be read.
    QStringList hubCategories() const;
    // The documents of the catalogue of that kind, in catalogue order.
    QList<Document> documents(DocumentType kind) const;
    // Replaces the catalogue; false (and the old one kept) for a text that is no JSON object.
    bool setCatalogue(const QByteArray &json);
    // Where downloads of that kind go (not created here).
    QString targetFolder(DocumentType kind) const;
    static Definition definition(DocumentType kind);

private:
    explicit Cache(const QString &folder);
    QJsonObject catalogue() const;
    QString folder_;
};

} // namespace hub
} // namespace ui
