/*
 * Answers lookups of hub documents of one fixed kind by asking the process's cache afresh on each
 * call, so a replaced cache or catalogue shows at the next call. The four subclasses differ only
 * in the kind their constructors pass down.
 */
#include "remotemanagers.h"

namespace ui {
namespace hub {

RemoteDocumentManager::RemoteDocumentManager(Cache::DocumentType kind, QObject *parent) : QObject(parent), kind_(kind)
{}

QList<Cache::Document> RemoteDocumentManager::documents() const
{
    const Cache *cache = Cache::instance();
    return cache ? cache->documents(kind_) : QList<Cache::Document>();
}

bool RemoteDocumentManager::document(const QString &name, const QString &, Cache::Document &found) const
{
    // Names are compared exactly and the first match in catalogue order wins. On a miss `found`
    // keeps what the caller put in it.
    for (const Cache::Document &d : documents()) {
        if (d.name == name) {
            found = d;
            return true;
        }
    }
    return false;
}

RemoteTemplateManager::RemoteTemplateManager(QObject *parent) : RemoteDocumentManager(Cache::TemplateDocument, parent)
{}
RemoteTransformerManager::RemoteTransformerManager(QObject *parent)
    : RemoteDocumentManager(Cache::TransformerDocument, parent)
{}
RemoteFormatManager::RemoteFormatManager(QObject *parent) : RemoteDocumentManager(Cache::FormatDocument, parent) {}
RemotePackageManager::RemotePackageManager(QObject *parent) : RemoteDocumentManager(Cache::PackageDocument, parent) {}

RemotePackageManager *RemotePackageManager::instance()
{
    static RemotePackageManager manager;
    return &manager;
}

} // namespace hub
} // namespace ui
