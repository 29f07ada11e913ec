#pragma once

// Path helpers: trailing separators, native separators, folder removal, display shortening,
// wildcards, sizes and dropped URLs.

#include "qzorext_export.h"

#include <QDir>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>

class QMimeData;

namespace ui {
namespace param {
namespace def {
class Parameter;
}
} // namespace param
} // namespace ui

enum SlashOption {
    // No entry ends in a backslash, so that a closing double quote written after it stays a quote.
    NoTrailingBackslash = 0,
    RemoveTrailingSeparators = 1
};

enum QZOREncodingType { QZORPlainList = 0, QZORQuotedList = 1 };

QZOREXT_EXPORT void QZORCleanupPaths(QStringList &paths, SlashOption option);
// A path that starts with a lower-case URL scheme is returned as it is.
QZOREXT_EXPORT QString QZORPathToNativeSeparators(const QString &path);
// Removes the folder tree. A path that is no existing folder (a file, a link to a file, a link
// whose target is gone) is left alone. A symbolic link to a folder, given or met inside the
// tree, is removed as the link itself; its target is never entered, so a link to a folder
// elsewhere cannot get that folder emptied.
QZOREXT_EXPORT void QZORRemoveDirectory(const QString &path);
QZOREXT_EXPORT bool QZORHasWildCards(const QString &text);
QZOREXT_EXPORT QString QZORShortenDataset(const QString &path, int maxLength);
QZOREXT_EXPORT QString QZORShortenFilePath(const QString &path, int maxLength);
// A missing file counts 0.
QZOREXT_EXPORT qint64 QZORTotalFileSize(const QStringList &files);
QZOREXT_EXPORT QString QZORUriMimeDataToString(const QMimeData *data, QZOREncodingType encoding, char separator);
// The escaped text form, with `extra` escaped as well: by `replacement`, or by its <uXXXX> code.
QZOREXT_EXPORT QString QZORwwjdEncodeExtra(const QString &text, const QChar &extra, const QString &replacement);
// The user's formats folder, made when missing; the home folder when it cannot be made.
QZOREXT_EXPORT QDir getFormatsDir();
// A dataset parameter that takes patterns need not name one existing path.
QZOREXT_EXPORT bool skipPathValidation(const ui::param::def::Parameter &parameter, const QString &value);

// Reads the feature-type name out of the file name of a feature cache.
class QZOREXT_EXPORT QZORFeatureCachePathParser
{
public:
    explicit QZORFeatureCachePathParser(const QString &path);

    bool isValid() const;
    // Empty when the path is no feature-cache file name.
    QString featureTypeName() const;

private:
    QString path_;
    QRegularExpressionMatch match_;
};
