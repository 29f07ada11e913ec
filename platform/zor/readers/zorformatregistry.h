#pragma once

#include <zor/zor_export.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ZORSession;
class IZORUniversalReader;
class IZORUniversalWriter;

// What the engine knows of one format: catalogue properties ("FORMAT_NAME",
// "FORMAT_LONG_NAME", "INPUT_OUTPUT", "FILE_EXTENSIONS", "COORD_SYSTEM_AWARE", "FORMAT_TYPE",
// ...), the searches its reader does (values of "zor_search_type") and how to make its
// reader and writer (either may be empty).
struct ZORFormatDescription
{
    QString shortName;
    QHash<QString, QString> properties;
    QStringList searches;
    std::function<IZORUniversalReader *(ZORSession &session, bool cacheFeatures, const QStringList &directives)>
        makeReader;
    std::function<IZORUniversalWriter *(ZORSession &session, const QStringList &directives)> makeWriter;
};

namespace zor {
// Formats register themselves from their own source file; a later registration under the
// same short name (case-insensitive) replaces the earlier one.
ZOR_EXPORT void registerFormat(const ZORFormatDescription &format);
// In order of registration.
ZOR_EXPORT QList<ZORFormatDescription> registeredFormats();
ZOR_EXPORT bool findFormat(const QString &shortName, ZORFormatDescription &format);
} // namespace zor
