/*
 * Turns a package's JSON manifest into a PackageInfo and back, finds resource folders and
 * installed manifests below a root folder, and compares dotted version texts. Package files and
 * installed records both pass through fromManifest, so they meet the same checks. Publisher and id
 * end up in folder and file names, which is why isIdentifier is applied both when a manifest is
 * read and when a package is looked up by name. A manifest that is refused shows as an info whose
 * packageName() is empty.
 */
#include "packageinfo.h"

#include "packagearchive_p.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zorutil {
namespace ex {

namespace {

// Empty text fails too, as does a dot, so the first dot in "<publisher>.<id>" is the one that
// parts the two.
bool isIdentifier(const QString &text)
{
    // Anchored whole: a plain "$" would let a name end in a line break, which then becomes
    // part of the installed folder and record names.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    return pattern.match(text).hasMatch();
}

// Line breaks and other control characters in a name would forge lines of their own where
// the name is shown (the install summary, the log).
bool hasControlCharacter(const QString &text)
{
    // Format characters count as well, since they include those that switch the direction of the
    // text.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Collects the strings under key. A missing key or a value that is no array gives an empty list,
// and elements that are no strings are skipped. clean is lowered but never raised, so one flag can
// gather the verdict of several calls.
QStringList names(const QJsonObject &o, const char *key, bool &clean)
{
    QStringList list;
    for (const QJsonValue &v : o.value(QLatin1String(key)).toArray()) {
        if (!v.isString())
            continue;
        clean = clean && !hasControlCharacter(v.toString());
        list << v.toString();
    }
    return list;
}

// Indexed by PackageDirectory::Resource, so the order must follow that enum: Python is 2 and gives
// "python".
const char *const kResourceFolders[] = {"transformers", "formats", "python", "webservices", "webfilesystems"};

} // namespace

PackageInfo::PackageInfo(const QString &packageFile)
{
    const PackageArchive archive(packageFile);
    QByteArray manifest;
    if (!archive.isValid()) {
        error_ = archive.error();
    } else if (!archive.read(QStringLiteral("package.json"), manifest)) {
        error_ = QStringLiteral("The package has no manifest.");
    } else {
        *this = fromManifest(manifest, &error_);
    }
    // Set after the branches, because the assignment from fromManifest replaces the whole object,
    // this field included.
    file_ = packageFile;
}

PackageInfo PackageInfo::fromManifest(const QByteArray &json, QString *error)
{
    PackageInfo info;
    // Text that is no JSON, or whose top level is no object, gives an empty object and then fails
    // the identifier check.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QString publisher = o.value(QLatin1String("publisher")).toString();
    const QString id = o.value(QLatin1String("id")).toString();
    if (!isIdentifier(publisher) || !isIdentifier(id)) {
        if (error)
            *error = QStringLiteral("The package manifest has no valid publisher and identifier.");
        return info;
    }
    info.publisher_ = publisher;
    info.id_ = id;
    info.version_ = o.value(QLatin1String("version")).toString();
    info.author_ = o.value(QLatin1String("author")).toString();
    bool clean = true;
    info.transformers_ = names(o, "transformers", clean);
    info.formats_ = names(o, "formats", clean);
    info.webServices_ = names(o, "webServices", clean);
    info.webFileSystems_ = names(o, "webFileSystems", clean);
    info.pythonPackages_ = names(o, "pythonPackages", clean);
    if (!clean) {
        if (error)
            *error =
                QStringLiteral("The package manifest holds a name with a line break or another control character.");
        // Returns a fresh info, since the one being built already has its publisher and id and
        // would pass for a valid package.
        return PackageInfo();
    }
    if (error)
        error->clear();
    return info;
}

QByteArray PackageInfo::toManifest() const
{
    const auto list = [](const QStringList &l) { return QJsonArray::fromStringList(l); };
    // These keys are the ones fromManifest reads; a change to one side needs the same change on
    // the other.
    return QJsonDocument(QJsonObject{{QStringLiteral("publisher"), publisher_},
                                     {QStringLiteral("id"), id_},
                                     {QStringLiteral("version"), version_},
                                     {QStringLiteral("author"), author_},
                                     {QStringLiteral("transformers"), list(transformers_)},
                                     {QStringLiteral("formats"), list(formats_)},
                                     {QStringLiteral("webServices"), list(webServices_)},
                                     {QStringLiteral("webFileSystems"), list(webFileSystems_)},
                                     {QStringLiteral("pythonPackages"), list(pythonPackages_)}})
        .toJson();
}

QString PackageInfo::packageName() const
{
    // Without this test an unfilled info would be named ".", and callers that test for an empty
    // name would accept it.
    return publisher_.isEmpty() ? QString() : publisher_ + QLatin1Char('.') + id_;
}

QString getPackageDisplayName(const QString &resourceName)
{
    const QString publisher = resourceName.section(QLatin1Char('.'), 0, 0);
    const QString id = resourceName.section(QLatin1Char('.'), 1, 1);
    // Everything after the second dot is the name, further dots included: "pub.tools.Clip.Fast"
    // shows as "Clip.Fast (pub.tools)".
    const QString name = resourceName.section(QLatin1Char('.'), 2);
    if (!isIdentifier(publisher) || !isIdentifier(id) || name.isEmpty())
        return resourceName;
    return QStringLiteral("%1 (%2.%3)").arg(name, publisher, id);
}

PackageDirectory::PackageDirectory(const QString &root) : root_(root) {}

QString PackageDirectory::resourceDir(int kind) const
{
    if (kind < 0 || kind > WebFileSystems)
        return QString();
    return root_ + QLatin1Char('/') + QLatin1String(kResourceFolders[kind]);
}

PackageInfo PackageDirectory::installedPackage(const QString &name) const
{
    // The second section runs to the end of the name, so "a.b.c" tests "b.c" and fails. This must
    // come before the path is built, as name becomes part of it.
    if (!name.contains(QLatin1Char('.')) || !isIdentifier(name.section(QLatin1Char('.'), 0, 0))
        || !isIdentifier(name.section(QLatin1Char('.'), 1)))
        return PackageInfo();
    QFile file(root_ + QStringLiteral("/installed/") + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return PackageInfo();
    return PackageInfo::fromManifest(file.readAll());
}

QStringList PackageDirectory::installedNames() const
{
    QStringList result;
    // The names come from the file names alone, with the five characters of ".json" cut off;
    // whether a record is usable shows when installedPackage reads it.
    for (const QString &file :
         QDir(root_ + QStringLiteral("/installed")).entryList({"*.json"}, QDir::Files, QDir::Name))
        result << file.chopped(5);
    return result;
}

} // namespace ex
} // namespace zorutil

int QZORCompareVersions(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    // Parts compare as numbers, so "2.10" is newer than "2.9" (10 against 9), and "1.2" equals
    // "1.2.0" because the missing part counts as 0.
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa.at(i).toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb.at(i).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
