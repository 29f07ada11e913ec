/*
 * Stores named presets of parameter values, one JSON file per form context. Queries and changes go
 * through load(), which hands out a copy of the last parse; a change edits that copy and passes it
 * whole to save(). save() does not touch the remembered parse: the next load() sees that the file
 * was replaced and parses it again. Throughout, an empty primaryId means that the factory defaults
 * are preferred, and their reserved id is never the id of a set in the list.
 */
#include "defaultmanager.h"

#include <qzorcore/qzorfolders.h>
#include <zorutil/zorcipher.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QUrl>
#include <QUuid>

#include <sys/stat.h>

#include <algorithm>

namespace ui {
namespace param {
namespace model {

const QString DefaultManager::kZorDefaultSetId = QStringLiteral("ZOR_DEFAULT_SET");
const int DefaultManager::kFileVersion = 1;

namespace {

// Marks a stored string as base64 of cipher bytes. valuesFromJson() tells such values from plain
// text by this prefix alone, so with another prefix the secrets already stored would be read as
// plain text.
const QString kCipherPrefix = QStringLiteral("{enc}");
// A context file bigger than this is not a preset file.
const qint64 kMaxFileSize = 16 * 1024 * 1024;

// Fields named as secrets (the rule every store shares), and the authentication groups that
// carry a password inside their value.
bool isSecret(const QString &key, const QString &value)
{
    return ZORIsSecretName(key) || value.contains(QLatin1String("AUTH_PASSWORD,"));
}

// `sealed` turns false when a secret could not be enciphered (no key could be had); the
// object then lacks it, and must not be written.
QJsonObject valuesToJson(const QHash<QString, QString> &values, bool &sealed)
{
    QJsonObject object;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (!isSecret(it.key(), it.value())) {
            object.insert(it.key(), it.value());
            continue;
        }
        // Cipher bytes need not be valid text, hence the base64. `sealed` is only ever lowered
        // here, so save() can pass one flag through the factory defaults and the sets and test it
        // once at the end.
        QByteArray cipher;
        if (ZOREncryptString(it.value().toUtf8(), QByteArray(), cipher) == ZOR_SUCCESS)
            object.insert(it.key(), kCipherPrefix + QString::fromLatin1(cipher.toBase64()));
        else
            sealed = false;
    }
    return object;
}

QHash<QString, QString> valuesFromJson(const QJsonObject &object)
{
    QHash<QString, QString> values;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // Values are written as strings, so a number, list or object from a hand edit is ignored.
        if (!it.value().isString())
            continue;
        const QString text = it.value().toString();
        if (!text.startsWith(kCipherPrefix)) {
            values.insert(it.key(), text);
            continue;
        }
        // A value enciphered under another key is dropped: the form keeps its own.
        QByteArray plain;
        if (ZORDecryptString(QByteArray::fromBase64(text.mid(kCipherPrefix.size()).toLatin1()), QByteArray(), plain)
            == ZOR_SUCCESS)
            values.insert(it.key(), QString::fromUtf8(plain));
    }
    return values;
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        // The line and paragraph separators have Unicode categories of their own and are not
        // control characters, so they are tested by name; tab and newline fall under
        // Other_Control.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

} // namespace

DefaultManager::DefaultManager() : DefaultManager(QZORUserResourceDirectory(QStringLiteral("Presets"))) {}

DefaultManager::DefaultManager(const QString &folder) : folder_(folder) {}

// Slashes are percent-encoded, so a context stays a single file name directly in the folder:
// "a/b.c" gives "context-a%2Fb%2Ec.json".
QString DefaultManager::fileFor(const QString &context) const
{
    // Dots are encoded as well, so no context reads as "." or "..".
    const QByteArray encoded = QUrl::toPercentEncoding(context, QByteArray(), QByteArray("."));
    return folder_ + QStringLiteral("/context-") + QString::fromLatin1(encoded) + QStringLiteral(".json");
}

QString DefaultManager::contextFile() const
{
    return fileFor(context_);
}

DefaultManager::Contents DefaultManager::load(const QString &context) const
{
    const QString path = fileFor(context);
    struct stat info;
    // A file that cannot be examined, as when nothing was saved for the context yet, counts as an
    // empty context: no problem is recorded, and save() may create it.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return Contents();
    // Nanoseconds are included so that two writes within the same second can still be told apart:
    // 2 s and 5 ns give 2000000005.
    const qint64 modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // Only the last parsed file is remembered, so each switch to another context's file parses
    // again. The identity comes from the stat() made before reading: a file replaced in between is
    // remembered under its old identity, fails this comparison at the next call and is parsed
    // again.
    if (parsed_.path != path || parsed_.inode != quint64(info.st_ino) || parsed_.size != qint64(info.st_size)
        || parsed_.modifiedNs != modifiedNs) {
        parsed_.path = path;
        parsed_.inode = quint64(info.st_ino);
        parsed_.size = qint64(info.st_size);
        parsed_.modifiedNs = modifiedNs;
        parsed_.contents = parse(path);
    }
    // The problem is kept with the contents, so it is reported again by calls that did not parse.
    if (!parsed_.contents.problem.isEmpty())
        lastError_ = parsed_.contents.problem;
    return parsed_.contents;
}

DefaultManager::Contents DefaultManager::parse(const QString &path) const
{
    Contents contents;
    QFile file(path);
    // The size is checked before opening, so an oversized file is not read into memory. Marking it
    // damaged makes a later save() move it aside instead of replacing it.
    if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
        contents.problem = QStringLiteral("The presets file '%1' could not be read").arg(file.fileName());
        contents.damaged = true;
        return contents;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        contents.problem =
            QStringLiteral("The presets file '%1' is damaged: %2").arg(file.fileName(), error.errorString());
        contents.damaged = true;
        return contents;
    }
    contents.raw = document.object();
    // A missing version, or one that is not a whole number, reads as 0 and is refused below. `raw`
    // is then cleared, so that a later save() carries nothing over from this file.
    const int version = contents.raw.value(QStringLiteral("version")).toInt(0);
    if (version < 1) {
        contents.problem = QStringLiteral("The presets file '%1' has no version").arg(file.fileName());
        contents.damaged = true;
        contents.raw = QJsonObject();
        return contents;
    }
    // There is no early return here: the presets of a newer file are still read and can be used,
    // while readOnly makes save() refuse.
    if (version > kFileVersion) {
        contents.problem =
            QStringLiteral("The presets file '%1' was written by a newer version (%2) and is kept unchanged")
                .arg(file.fileName())
                .arg(version);
        contents.readOnly = true;
    }
    contents.zorDefaults = valuesFromJson(contents.raw.value(QStringLiteral("zorDefaults")).toObject());
    contents.primaryId = contents.raw.value(QStringLiteral("primary")).toString();
    QSet<QString> ids;
    for (const QJsonValue &entry : contents.raw.value(QStringLiteral("sets")).toArray()) {
        // An entry that is not an object becomes an empty one and is skipped below for want of an
        // id. Of several entries with the same id the first is kept.
        const QJsonObject object = entry.toObject();
        Set set;
        set.id = object.value(QStringLiteral("id")).toString();
        set.name = object.value(QStringLiteral("name")).toString();
        // Hand edits may leave a set without a usable id or name; it is skipped, not guessed.
        if (set.id.isEmpty() || set.id == kZorDefaultSetId || set.name.trimmed().isEmpty() || ids.contains(set.id))
            continue;
        ids.insert(set.id);
        set.values = valuesFromJson(object.value(QStringLiteral("values")).toObject());
        contents.sets.append(set);
    }
    // A preference for a skipped or unknown set would match nothing, so it falls back to the
    // factory defaults.
    if (!ids.contains(contents.primaryId))
        contents.primaryId.clear();
    return contents;
}

bool DefaultManager::save(const QString &context, const Contents &contents)
{
    const QString path = fileFor(context);
    // Checked first, so that a refused save leaves the folder and its permissions alone as well.
    if (contents.readOnly) {
        lastError_ =
            QStringLiteral("The presets file '%1' was written by a newer version and is not changed").arg(path);
        return false;
    }
    if (!QDir().mkpath(folder_)) {
        lastError_ = QStringLiteral("The presets folder '%1' could not be made").arg(folder_);
        return false;
    }
    // The folder is closed to other users because presets can hold secrets; the execute bit is
    // what lets the owner reach the files in it.
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Starting from the object as read keeps its unknown top-level keys, while each key inserted
    // below replaces its old value.
    QJsonObject object = contents.raw;
    object.insert(QStringLiteral("version"), kFileVersion);
    object.insert(QStringLiteral("context"), context);
    object.insert(QStringLiteral("primary"), contents.primaryId);
    bool sealed = true;
    object.insert(QStringLiteral("zorDefaults"), valuesToJson(contents.zorDefaults, sealed));
    QJsonArray sets;
    for (const Set &set : contents.sets) {
        sets.append(QJsonObject{{QStringLiteral("id"), set.id},
                                {QStringLiteral("name"), set.name},
                                {QStringLiteral("values"), valuesToJson(set.values, sealed)}});
    }
    object.insert(QStringLiteral("sets"), sets);
    // Tested before the existing file is touched, so a failed encipherment leaves it in place,
    // even a damaged one.
    if (!sealed) {
        lastError_ = QStringLiteral("The presets file '%1' is not changed: a secret could not be enciphered "
                                    "(no key for stored secrets could be kept in the settings)")
                         .arg(path);
        return false;
    }
    if (contents.damaged && QFile::exists(path)) {
        const QString kept = path + QStringLiteral(".damaged");
        // QFile::rename() does not overwrite, so an earlier kept copy has to go first.
        QFile::remove(kept);
        QFile::rename(path, kept);
    }

    // QSaveFile writes to a temporary file and puts it at `path` only in commit(), so a failure
    // before that never leaves a half-written presets file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        lastError_ = QStringLiteral("The presets file '%1' could not be written: %2").arg(path, file.errorString());
        return false;
    }
    // Restricted before the first byte is written, so that the temporary file is closed to other
    // users too.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    // commit() also fails after an earlier write error, which is why the result of write() is not
    // tested on its own.
    if (!file.commit()) {
        lastError_ = QStringLiteral("The presets file '%1' could not be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QHash<QString, QString> DefaultManager::getDefaultSets() const
{
    QHash<QString, QString> sets;
    // The name is the key, so when a hand-edited file repeats a name, the later set's id replaces
    // the earlier one.
    for (const Set &set : load(context_).sets)
        sets.insert(set.name, set.id);
    return sets;
}

QHash<QString, QString> DefaultManager::getValuesForDefaultSet(const QString &id) const
{
    const Contents contents = load(context_);
    if (id == kZorDefaultSetId)
        return contents.zorDefaults;
    for (const Set &set : contents.sets) {
        if (set.id == id)
            return set.values;
    }
    return {};
}

QHash<QString, QString> DefaultManager::getValuesForPrimaryDefaultSet() const
{
    const Contents contents = load(context_);
    // An empty primaryId matches no set, since parse() skips sets without an id, and the search
    // then ends at the factory defaults.
    for (const Set &set : contents.sets) {
        if (set.id == contents.primaryId)
            return set.values;
    }
    return contents.zorDefaults;
}

QHash<QString, QString> DefaultManager::getPrimaryDefaultSetName() const
{
    const Contents contents = load(context_);
    for (const Set &set : contents.sets) {
        if (set.id == contents.primaryId)
            return {{set.name, set.id}};
    }
    return {};
}

bool DefaultManager::hasZORDefaultValues() const
{
    return !load(context_).zorDefaults.isEmpty();
}

bool DefaultManager::updateDefaultSetValues(const QString &id, const QHash<QString, QString> &values)
{
    Contents contents = load(context_);
    // The factory defaults live outside `sets`, so their reserved id has to be handled before the
    // search.
    if (id == kZorDefaultSetId) {
        contents.zorDefaults = values;
        return save(context_, contents);
    }
    for (Set &set : contents.sets) {
        if (set.id == id) {
            set.values = values;
            return save(context_, contents);
        }
    }
    lastError_ = QStringLiteral("There is no preset with the id '%1'").arg(id);
    return false;
}

bool DefaultManager::updatePrimaryDefaultSet(const QString &id, bool preferred)
{
    Contents contents = load(context_);
    if (id == kZorDefaultSetId) {
        // The factory defaults are the fallback and lose the preference only when another set
        // gains it, so there is nothing to write.
        if (!preferred)
            return true;
        contents.primaryId.clear();
        return save(context_, contents);
    }
    const bool known =
        std::any_of(contents.sets.cbegin(), contents.sets.cend(), [&id](const Set &set) { return set.id == id; });
    if (!known) {
        lastError_ = QStringLiteral("There is no preset with the id '%1'").arg(id);
        return false;
    }
    // Withdrawing the preference from a set that does not hold it succeeds without writing the
    // file.
    if (preferred)
        contents.primaryId = id;
    else if (contents.primaryId == id)
        contents.primaryId.clear();
    else
        return true;
    return save(context_, contents);
}

QString DefaultManager::createDefaultSet(const QString &name, const QHash<QString, QString> &values, bool preferred)
{
    // Trimming serves this test only. The name is stored with its blanks, so " Roads" and "Roads"
    // count as two names.
    if (name.trimmed().isEmpty()) {
        lastError_ = QStringLiteral("A preset needs a name");
        return QString();
    }
    if (hasControlCharacter(name)) {
        lastError_ = QStringLiteral("A preset name cannot hold line breaks or control characters");
        return QString();
    }
    Contents contents = load(context_);
    for (const Set &set : contents.sets) {
        if (set.name.compare(name, Qt::CaseInsensitive) == 0) {
            lastError_ = QStringLiteral("A preset named '%1' exists").arg(set.name);
            return QString();
        }
    }
    Set set;
    set.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    set.name = name;
    set.values = values;
    contents.sets.append(set);
    if (preferred)
        contents.primaryId = set.id;
    return save(context_, contents) ? set.id : QString();
}

void DefaultManager::removeDefaultSet(const QString &id)
{
    Contents contents = load(context_);
    const int before = contents.sets.size();
    // remove_if() moves the sets to keep to the front and erase() cuts off the rest. An unchanged
    // count means an unknown id, and the file is not rewritten; the factory defaults' id ends
    // there too.
    contents.sets.erase(
        std::remove_if(contents.sets.begin(), contents.sets.end(), [&id](const Set &set) { return set.id == id; }),
        contents.sets.end());
    if (contents.sets.size() == before)
        return;
    if (contents.primaryId == id)
        contents.primaryId.clear();
    save(context_, contents);
}

bool DefaultManager::copyContext(const QStringList &contexts)
{
    Contents contents = load(context_);
    if (!contents.sets.isEmpty())
        return false;
    for (const QString &other : contexts) {
        if (other == context_)
            continue;
        // This call replaces the remembered parse but not `contents`, which is a copy of this
        // context's own data.
        const Contents source = load(other);
        if (source.sets.isEmpty())
            continue;
        // The sets keep their ids, so the copied primaryId still names the right one. The factory
        // defaults are not taken over; this context's own stay.
        contents.sets = source.sets;
        contents.primaryId = source.primaryId;
        return save(context_, contents);
    }
    return false;
}

} // namespace model
} // namespace param
} // namespace ui
