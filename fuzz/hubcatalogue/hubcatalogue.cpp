// The hub's catalogue comes from a server: any bytes must be taken or refused whole, and a
// catalogue taken must list its categories as texts and each document under its own kind only.
#include "fuzzsupport.h"
#include <uihub/cache.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    qzorfuzz::ensureApplication<QCoreApplication>("hubcatalogue_fuzzer");
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("hubcatalogue-fuzzer-XXXXXX")));
    require(folder.isValid());
    ui::hub::Cache *cache = ui::hub::Cache::create(folder.path());
    const QByteArray json(reinterpret_cast<const char *>(data), int(size));
    const bool taken = cache->setCatalogue(json);
    QFile stored(QDir(folder.path()).filePath(QStringLiteral("catalogue.json")));
    if (taken) {
        require(stored.open(QIODevice::ReadOnly) && stored.readAll() == json);
        stored.close();
    }
    cache->hubCategories();
    for (int kind = ui::hub::Cache::TemplateDocument; kind <= ui::hub::Cache::PackageDocument; ++kind) {
        const auto documents = cache->documents(ui::hub::Cache::DocumentType(kind));
        for (const ui::hub::Cache::Document &document : documents)
            require(document.kind == kind);
        const QString target = cache->targetFolder(ui::hub::Cache::DocumentType(kind));
        require(target.startsWith(folder.path() + QLatin1Char('/')));
    }
    stored.remove();
    ui::hub::Cache::destroy();
    return 0;
}
