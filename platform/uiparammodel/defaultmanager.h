#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace ui {
namespace param {
namespace model {

// The parameter presets of the forms: per form context, named sets of parameter values plus
// the factory ("ZOR") defaults the host declared, and which set is the form's preferred one.
//
// Each context is one JSON file in the store's folder (by default the user's "Presets"
// resource folder). Every call looks at the file again (parsing it only when it changed), so
// stores of the same context in one process, or in several, see each other's changes at their
// next call. Writes replace the file atomically; a damaged file is kept beside the new one as "<file>.damaged", and a file
// of a newer version is never written. Values of password and authentication parameters are
// stored through the engine cipher; a value that cannot be enciphered is left out rather than
// written in the clear. Preset names and contexts never choose a path: the file name is an
// encoding of the context. Not thread-safe: one store per thread.
class UIPARAMMODEL_EXPORT DefaultManager
{
public:
    // The id of the factory defaults set.
    static const QString kZorDefaultSetId;
    // The version of the files this store writes; files of a later version are read only.
    static const int kFileVersion;

    DefaultManager();
    // A store over `folder` instead of the user's presets folder.
    explicit DefaultManager(const QString &folder);

    // The form context the calls work on (set before use).
    void setContext(const QString &context) { context_ = context; }
    QString context() const { return context_; }
    QString folder() const { return folder_; }
    // The file that holds the current context.
    QString contextFile() const;

    // Set name → set id, the factory defaults excluded.
    QHash<QString, QString> getDefaultSets() const;
    // The values of a set (kZorDefaultSetId: the factory defaults); empty for an unknown id.
    QHash<QString, QString> getValuesForDefaultSet(const QString &id) const;
    // The values of the preferred set; the factory defaults when they are preferred.
    QHash<QString, QString> getValuesForPrimaryDefaultSet() const;
    // {name → id} of the preferred preset; empty when the factory defaults are preferred.
    QHash<QString, QString> getPrimaryDefaultSetName() const;
    bool hasZORDefaultValues() const;

    // Replaces the values of a set (kZorDefaultSetId: the factory defaults). False, with
    // lastError(), for an unknown id or a failed write.
    bool updateDefaultSetValues(const QString &id, const QHash<QString, QString> &values);
    // preferred true makes the set the preferred one (kZorDefaultSetId: the factory defaults);
    // false, for the preferred set, gives the preference back to the factory defaults.
    bool updatePrimaryDefaultSet(const QString &id, bool preferred);
    // The new set's id; empty, with lastError(), for an empty name, a name holding control
    // characters, a name another set of the context has (letter case ignored) or a failed write.
    QString createDefaultSet(const QString &name, const QHash<QString, QString> &values, bool preferred);
    // Removes a set; an unknown id does nothing.
    void removeDefaultSet(const QString &id);
    // When this context holds no preset, copies the presets and the preference of the first of
    // `contexts` that holds any. True when something was copied.
    bool copyContext(const QStringList &contexts);

    // Why the last failing call failed, or why the context's file was not read (empty: none).
    QString lastError() const { return lastError_; }

private:
    struct Set
    {
        QString id;
        QString name;
        QHash<QString, QString> values;
    };
    struct Contents
    {
        QList<Set> sets;
        QHash<QString, QString> zorDefaults;
        QString primaryId;
        // The file as read, so that keys this version does not know survive a rewrite.
        QJsonObject raw;
        bool readOnly = false;
        bool damaged = false;
        // Why the file was not read as it stands (empty: it was).
        QString problem;
    };
    // The file a context's contents were last parsed from, as the file system names that
    // version of it: every write replaces the file, so a new version has a new inode.
    struct Parsed
    {
        QString path;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        Contents contents;
    };

    // The contents, parsed again only when the file changed since the last call.
    Contents load(const QString &context) const;
    Contents parse(const QString &path) const;
    bool save(const QString &context, const Contents &contents);
    QString fileFor(const QString &context) const;

    QString folder_;
    QString context_;
    mutable QString lastError_;
    mutable Parsed parsed_;
};

} // namespace model
} // namespace param
} // namespace ui
