#include "core/qzoriconcache.h"

#include <qzorres/qzorresourcemanager.h>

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
        const bool disabled = !nameIsDisabledVariant && file.contains(disabledMark);
        icon.addFile(file, QSize(), disabled ? QIcon::Disabled : QIcon::Normal, QIcon::Off);
    }
    if (!QZORResourceManager::dropInFolderExists())
        cache.insert(key, icon);
    return icon;
}
