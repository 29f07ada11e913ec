#pragma once

// Directive lists (names at even, values at odd positions), runtime macros, engine
// configuration queries, workspace text and port renames.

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

// The name/value pairs of every "RUNTIME_MACROS" value, without the search envelope.
QZOREXT_EXPORT QStringList QZORExtractRuntimeMacros(const QStringList &directives);
// Leaves a macro string that already names extra datasets as it is.
QZOREXT_EXPORT void QZORAppendExtraDatasetsToMacros(const QStringList &extraDatasets, QString &macros);

// Asks the engine library, loaded at run time, for configuration values ("ZOR_productName",
// ...); empty when the library, its entry points or the answer are missing.
QZOREXT_EXPORT QStringList QZORGetConfiguration(const QString &request, const QStringList &arguments);

// The workspace file's text with its path macros expanded; null when it cannot be opened.
QZOREXT_EXPORT QString getWorkspaceContents(const QString &workspacePath);

// The key stays the name a port had first, however often it is renamed.
QZOREXT_EXPORT void QZORUpdatePortRenameDictionary(const QString &oldName, const QString &newName,
                                                   QHash<QString, QString> &dictionary);
