// Preset files are JSON the user may edit by hand or copy from anyone: any bytes as a context's
// file must load (or be reported damaged) without crashing, every set listed must answer its
// values, and a file that loads writable must take a new set and give it back as written.
#include "fuzzsupport.h"
#include <uiparammodel/defaultmanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    qzorfuzz::ensureApplication<QCoreApplication>("presets_fuzzer");
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("presets-fuzzer-XXXXXX")));
    require(folder.isValid());
    ui::param::model::DefaultManager manager(folder.path());
    manager.setContext(QStringLiteral("Reader_CSV"));
    const QString path = manager.contextFile();
    QFile::remove(path);
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QHash<QString, QString> sets = manager.getDefaultSets();
    for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
        manager.getValuesForDefaultSet(it.key());
        manager.getValuesForDefaultSet(it.value());
    }
    manager.getValuesForPrimaryDefaultSet();
    manager.getPrimaryDefaultSetName();
    manager.hasZORDefaultValues();

    const QHash<QString, QString> values{{QStringLiteral("DELIMITER"), QStringLiteral(",")},
                                         {QStringLiteral("ENCODING"), QStringLiteral("utf-8")}};
    const QString id = manager.createDefaultSet(QStringLiteral("Fuzzed set"), values, true);
    if (!id.isEmpty()) {
        require(manager.getValuesForDefaultSet(id) == values);
        require(manager.getValuesForPrimaryDefaultSet() == values);
    } else {
        // Refused: a damaged or newer file stays as it was.
        QFile file(path);
        if (!manager.getDefaultSets().values().contains(QStringLiteral("Fuzzed set")) && file.open(QIODevice::ReadOnly))
            require(file.readAll() == before);
    }
    QFile::remove(path);
    return 0;
}
