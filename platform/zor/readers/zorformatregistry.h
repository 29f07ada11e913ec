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

typedef decltype(ZORFormatDescription::makeReader) ReaderMaker;
typedef decltype(ZORFormatDescription::makeWriter) WriterMaker;

// Makes Reader(session) (or Writer(session)) for every request; the caller owns what it makes.
template <class Reader>
ReaderMaker readerMaker()
{
    return [](ZORSession &session, bool, const QStringList &) -> IZORUniversalReader * { return new Reader(session); };
}
template <class Writer>
WriterMaker writerMaker()
{
    return [](ZORSession &session, const QStringList &) -> IZORUniversalWriter * { return new Writer(session); };
}

// A file format the engine both reads and writes, with every search: the catalogue
// properties such formats share beside the given names.
ZOR_EXPORT ZORFormatDescription fileFormat(const char *shortName, const char *longName, const char *extensions,
                                           bool coordSysAware, ReaderMaker reader, WriterMaker writer);

// Registers a format while static objects are made: one at namespace scope in the format's
// own source file.
struct ZOR_EXPORT FormatRegistration
{
    explicit FormatRegistration(const ZORFormatDescription &format) { registerFormat(format); }
};
} // namespace zor
