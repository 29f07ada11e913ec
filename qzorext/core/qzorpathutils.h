#pragma once

// Path helpers: trailing separators, native separators, folder removal, display shortening,
// wildcards, sizes and dropped URLs.

#include "qzorext_export.h"

#include <QString>
#include <QStringList>

class QMimeData;

enum SlashOption
{
    // No entry ends in a backslash, so that a closing double quote written after it stays a quote.
    NoTrailingBackslash = 0,
    RemoveTrailingSeparators = 1
};

enum QZOREncodingType
{
    QZORPlainList = 0,
    QZORQuotedList = 1
};

QZOREXT_EXPORT void QZORCleanupPaths(QStringList &paths, SlashOption option);
// Removes the folder tree. A symbolic link is removed as the link itself; its target is never
// entered, so a link to a folder elsewhere cannot get that folder emptied.
QZOREXT_EXPORT void QZORRemoveDirectory(const QString &path);
QZOREXT_EXPORT bool QZORHasWildCards(const QString &text);
QZOREXT_EXPORT QString QZORShortenDataset(const QString &path, int maxLength);
QZOREXT_EXPORT QString QZORShortenFilePath(const QString &path, int maxLength);
// A missing file counts 0.
QZOREXT_EXPORT qint64 QZORTotalFileSize(const QStringList &files);
