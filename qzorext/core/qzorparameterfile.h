#pragma once

// The parameter file of a generate run: words separated by blanks, values quoted so that none
// can add, drop or merge words, whatever it holds.

#include "qzorext_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

QZOREXT_EXPORT QString QZORQuotifyForZorParameterFile(const QString &value);

// Writes the parameter file of a generate run into the temporary folder, readable by the user
// only; the caller deletes it. `parameterFile` receives its path (empty when it could not be
// made) and `commandLine` the option words. The last argument is accepted and not read.
QZOREXT_EXPORT void QZORGenerateControlFile(
    const QString &first, const QString &second, const QString &sourceDataset, QString &fourth, QString &parameterFile,
    const QStringList &options, const QStringList &ids, const QStringList &datasets, const bool &mergeSchemas,
    const bool &writeDatasetBlock, const bool &appendLine, const bool &dynamicWorkflow, QString &commandLine,
    const QString &destDataset, const QStringList &moreOptions, const QString &sourceCoordSys,
    const QString &destCoordSys, const QHash<QString, QStringList> &datasetIds, const QHash<QString, QString> &unused);
