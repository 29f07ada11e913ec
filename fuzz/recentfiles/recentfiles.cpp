// Recent-file lists are read from the user's settings file, which anything may have written: any
// bytes as that file must give a list within its maximum and without duplicates, and a dataset
// added afterwards comes first.
#include "core/qzorrecentfiles.h"
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using qzorfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    qzorfuzz::ensureApplication<QCoreApplication>("recentfiles_fuzzer");
    // A file of its own for each input, so that no settings cache holds the one before.
    static unsigned serial = 0;
    const QString app = QStringLiteral("recentfiles-%1").arg(serial++);
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orrindale");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + app + QStringLiteral(".conf");
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    {
        QZORRecentFileManager recent(QZORRecentFileManager::DatasetAndFormat, app);
        require(recent.count() <= recent.maxRecentFiles());
        QList<QPair<QString, QString>> seen;
        for (quint32 i = 1; i <= recent.count(); ++i) {
            QString format;
            QString dataset;
            recent.getRecentFile(i, format, dataset);
            require(!seen.contains({format, dataset}));
            seen.append({format, dataset});
        }
        if (recent.maxRecentFiles() > 0) {
            recent.addRecentFile(QStringLiteral("CSV"), QStringLiteral("/data/new.csv"));
            QString format;
            QString dataset;
            recent.getRecentFile(1, format, dataset);
            require(format == QLatin1String("CSV") && dataset == QLatin1String("/data/new.csv"));
            require(recent.count() <= recent.maxRecentFiles());
        }
    }
    QFile::remove(path);
    return 0;
}
