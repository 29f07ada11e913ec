/*
 * Stores a catalogue as catalogue.json in one folder and answers queries from it. The single Cache
 * lives in theCache: instance returns null until create has run and again after destroy. The
 * catalogue is not kept in memory, so a query rereads the file and sees the latest successful
 * setCatalogue.
 */
#include "cache.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <memory>

namespace ui {
namespace hub {

namespace {
std::unique_ptr<Cache> theCache;
}

Cache::Cache(const QString &folder) : folder_(folder) {}

Cache *Cache::instance()
{
    return theCache.get();
}

Cache *Cache::create(const QString &folder)
{
    // Deletes any earlier Cache, so pointers obtained before this call become invalid.
    theCache.reset(new Cache(folder));
    return theCache.get();
}

void Cache::destroy()
{
    theCache.reset();
}

QJsonObject Cache::catalogue() const
{
    QFile file(QDir(folder_).filePath(QStringLiteral("catalogue.json")));
    // A missing or malformed file ends up as an empty object, and the queries then return empty
    // lists.
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList Cache::hubCategories() const
{
    QStringList categories;
    for (const QJsonValue &v : catalogue().value(QLatin1String("categories")).toArray())
        if (v.isString())
            categories << v.toString();
    return categories;
}

QList<Cache::Document> Cache::documents(DocumentType kind) const
{
    QList<Document> result;
    for (const QJsonValue &v : catalogue().value(QLatin1String("documents")).toArray()) {
        const QJsonObject o = v.toObject();
        // An entry whose kind is missing or not a number gets -1, so it is not mistaken for kind
        // 0.
        if (o.value(QLatin1String("kind")).toInt(-1) != int(kind))
            continue;
        Document d;
        d.kind = kind;
        d.name = o.value(QLatin1String("name")).toString();
        d.title = o.value(QLatin1String("title")).toString();
        d.downloadUrl = o.value(QLatin1String("downloadUrl")).toString();
        d.lastModified = o.value(QLatin1String("lastModified")).toString();
        d.packageName = o.value(QLatin1String("packageName")).toString();
        d.fileName = o.value(QLatin1String("fileName")).toString();
        result.append(d);
    }
    return result;
}

bool Cache::setCatalogue(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !QDir().mkpath(folder_))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the old catalogue intact.
    QSaveFile file(QDir(folder_).filePath(QStringLiteral("catalogue.json")));
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit();
}

QString Cache::targetFolder(DocumentType kind) const
{
    static const char *const folders[] = {"Templates", "Transformers", "Formats", "Packages"};
    // Kinds above 3 share the last entry; this table and the suffixes in definition must keep the
    // same order.
    return QDir(folder_).filePath(QLatin1String(folders[qMin(int(kind), 3)]));
}

Cache::Definition Cache::definition(DocumentType kind)
{
    static const char *const suffixes[] = {".zwt", ".zmx", ".zds", ".zpkg"};
    return Definition{QLatin1String(suffixes[qMin(int(kind), 3)])};
}

} // namespace hub
} // namespace ui
