/*
 * Finds the file behind a resource name by trying folders in order of preference: the user's
 * drop-in folder before the built-in resources, with the dark folders of both ahead of them in
 * dark mode. getResource returns the first hit, getResources gathers an icon's size and disabled
 * variants across those folders, and getIconPath turns an icon type into a name and resolves it.
 * The dark-mode flag is shared by these lookups, which read it and the file system afresh.
 */
#include "qzorresourcemanager.h"

#include <qzorcore/qzorfolders.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <atomic>

const QString QZORResourceManager::disabledSuffixExpr_ = QStringLiteral("_disabled");

namespace {

std::atomic<bool> gDarkMode{false};

// The folders that may hold a resource's files, most preferred first.
QStringList searchRoots()
{
    const QString dropIn = QZORResourceManager::dropInFolder();
    QStringList roots;
    if (gDarkMode)
        roots << dropIn + QStringLiteral("/dark/") << QStringLiteral(":/dark/");
    roots << dropIn + QLatin1Char('/') << QStringLiteral(":/");
    return roots;
}

// The part of a resource name below its root; empty for a plain file path.
QString relativeName(const QString &name)
{
    // ":/images/plus.png" becomes "images/plus.png", ready to append to a search root, which ends
    // in a slash.
    if (!name.startsWith(QLatin1String(":/")))
        return QString();
    QString rel = name.mid(2);
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    // ".." would climb out of the drop-in folder.
    if (rel.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QString();
    return rel;
}

struct Variant
{
    QString fileName;
    int size; // 0 for the file without a size
    bool disabled;
};

} // namespace

bool QZORResourceManager::darkMode()
{
    return gDarkMode;
}

// Affects later lookups; paths already handed out stay as they are.
void QZORResourceManager::setDarkMode(bool dark)
{
    gDarkMode = dark;
}

QString QZORResourceManager::dropInFolder()
{
    return QZORUserResourceDirectory(QStringLiteral("resources"));
}

bool QZORResourceManager::dropInFolderExists()
{
    return QFileInfo(dropInFolder()).isDir();
}

QString QZORResourceManager::getResource(const QString &name)
{
    const QString rel = relativeName(name);
    if (rel.isEmpty())
        return name;
    for (const QString &root : searchRoots()) {
        const QString candidate = root + rel;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return name;
}

QStringList QZORResourceManager::getResources(const QString &name)
{
    const QString rel = relativeName(name);
    if (rel.isEmpty())
        return QFileInfo(name).isFile() ? QStringList{name} : QStringList();
    const QFileInfo info(rel);
    const QString dir = info.path() == QLatin1String(".") ? QString() : info.path() + QLatin1Char('/');
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // For "images/plus.png" this matches plus.png, plus_16.png, plus_disabled.png and
    // plus_16_disabled.png, but not plus_disabled_16.png. Passing the three pieces to one arg()
    // call fills them in a single pass, so a '%' in a name is not taken for a placeholder.
    const QRegularExpression pattern(QStringLiteral("^%1(?:_(\\d+))?(%2)?%3$")
                                         .arg(QRegularExpression::escape(info.completeBaseName()),
                                              QRegularExpression::escape(disabledSuffixExpr_),
                                              QRegularExpression::escape(suffix)));

    const QStringList roots = searchRoots();
    QList<Variant> variants;
    QSet<QString> seen;
    for (const QString &root : roots) {
        for (const QString &file : QDir(root + dir).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = pattern.match(file);
            if (!m.hasMatch() || seen.contains(file))
                continue;
            // The same file name in several folders counts as one variant; which folder supplies
            // it is settled after the sort.
            seen.insert(file);
            // Without a size the capture is empty and toInt gives 0, which sorts the plain file
            // before its sizes.
            variants.append({file, m.captured(1).toInt(), m.capturedLength(2) > 0});
        }
    }
    // Gives, for example, plus.png, plus_16.png, plus_32.png, plus_disabled.png,
    // plus_16_disabled.png.
    std::sort(variants.begin(), variants.end(), [](const Variant &a, const Variant &b) {
        if (a.disabled != b.disabled)
            return !a.disabled;
        return a.size < b.size;
    });
    QStringList files;
    for (const Variant &v : variants) {
        // Each variant from the most preferred folder that has it.
        for (const QString &root : roots) {
            const QString candidate = root + dir + v.fileName;
            if (QFileInfo(candidate).isFile()) {
                files << candidate;
                break;
            }
        }
    }
    return files;
}

QString QZORResourceManager::getIconPath(ICON_TYPE type)
{
    // Indexed by ICON_TYPE value, so the entries must keep the enum's order, and a new type needs
    // its name added at the same position.
    static const char *const kNames[] = {nullptr,   "search",      "clear", "file",      "folder", "error",
                                         "warning", "information", "help",  "truncated", "edit",   "background_color"};
    const int index = int(type);
    if (index <= 0 || index >= int(sizeof(kNames) / sizeof(kNames[0])))
        return QString();
    return getResource(QStringLiteral(":/images/icontype/%1.svg").arg(QLatin1String(kNames[index])));
}
