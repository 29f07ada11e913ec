#include "core/qzoriconcache.h"

#include "core/qzorboundedimage.h"

#include <qzorlog/qzorlogmanager.h>
#include <qzorres/qzorresourcemanager.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <QHash>

QIcon QZORThemedIcon(const QString &name)
{
    static QHash<QString, QIcon> cache;
    const QString key = QZORResourceManager::darkMode() ? name + QStringLiteral("zor_dark") : name;
    const auto cached = cache.constFind(key);
    if (cached != cache.cend())
        return cached.value();

    QIcon icon;
    const QString &disabledMark = QZORResourceManager::disabledSuffixExpr_;
    const bool nameIsDisabledVariant = name.contains(disabledMark);
    const QStringList files = QZORResourceManager::getResources(name);
    for (const QString &file : files) {
        // A file dropped in by the user is outside input: one that would decode to more than an
        // image may take is not read (with a warning); the library's own file serves instead.
        QString source = file;
        QString error;
        if (!file.startsWith(QLatin1Char(':')) && !QZORImageFileWithinLimit(file, &error)) {
            QZORLogManager::instance()->logWarning(
                QCoreApplication::translate("QZORThemedIcon", "The icon file %1 is not used: %2").arg(file, error));
            const QString dropIn = QZORResourceManager::dropInFolder();
            source = file.startsWith(dropIn) ? QLatin1Char(':') + file.mid(dropIn.size()) : QString();
            if (source.isEmpty() || !QFileInfo(source).isFile())
                continue;
        }
        const bool disabled = !nameIsDisabledVariant && file.contains(disabledMark);
        icon.addFile(source, QSize(), disabled ? QIcon::Disabled : QIcon::Normal, QIcon::Off);
    }
    if (!QZORResourceManager::dropInFolderExists())
        cache.insert(key, icon);
    return icon;
}
