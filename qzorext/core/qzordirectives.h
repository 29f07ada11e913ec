#pragma once

// Directive lists (names at even, values at odd positions), runtime macros, the parameter file
// of a generate run, engine configuration queries, workspace text and port renames.

#include "qzorext_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

QZOREXT_EXPORT bool QZORGetDirectiveValue(const QStringList &directives, const QString &name, QString &value);
QZOREXT_EXPORT void QZORSetDirectiveNameAndValue(QStringList &directives, const QString &name, const QString &value);
// Removes every pair with the name, not only the first.
QZOREXT_EXPORT bool QZORRemoveDirectiveNameAndValue(QStringList &directives, const QString &name);
// Equal when both hold the same multiset of (name, value) pairs, in any order.
QZOREXT_EXPORT bool QZORCompareDirectives(const QStringList &a, const QStringList &b);

QZOREXT_EXPORT QString QZORQuotifyForZorParameterFile(const QString &value);

// Writes the parameter file of a generate run into the temporary folder, readable by the user
// only; the caller deletes it. `parameterFile` receives its path (empty when it could not be
// made) and `commandLine` the option words. The last argument is accepted and not read.
QZOREXT_EXPORT void QZORGenerateControlFile(
    const QString &first, const QString &second, const QString &sourceDataset, QString &fourth,
    QString &parameterFile, const QStringList &options, const QStringList &ids, const QStringList &datasets,
    const bool &mergeSchemas, const bool &writeDatasetBlock, const bool &appendLine, const bool &dynamicWorkflow,
    QString &commandLine, const QString &destDataset, const QStringList &moreOptions,
    const QString &sourceCoordSys, const QString &destCoordSys, const QHash<QString, QStringList> &datasetIds,
    const QHash<QString, QString> &unused);

// The key stays the name a port had first, however often it is renamed.
QZOREXT_EXPORT void QZORUpdatePortRenameDictionary(const QString &oldName, const QString &newName,
                                                   QHash<QString, QString> &dictionary);
