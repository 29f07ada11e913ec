#pragma once

#include <zorutil/zorutil_export.h>

#include <QByteArray>
#include <QSettings>
#include <QString>

class QObject;

namespace zorutil {

// Qt's INI reader hands each "@Variant(...)" and "@DateTime(...)" value to QDataStream, which
// trusts the counts it reads: a forged container count in a settings file makes any program
// reading the file crash or exhaust memory. These functions look at the raw bytes first.

// Whether every such value in `contents` is one a settings file of ours holds (numbers,
// strings, byte arrays, string lists, and lists and maps of those) with every count covered by
// the bytes that follow it. A value written in a form Qt's own writer never produces (an escape
// that spells "@", a quote inside the marker) counts as unsound.
ZORUTIL_EXPORT bool iniContentsSound(const QByteArray &contents);

// `contents` with each line that holds an unsound value left out; sound contents come back
// unchanged.
ZORUTIL_EXPORT QByteArray iniSoundContents(const QByteArray &contents);

// Whether the file at `path` is sound; a missing or unreadable file is (Qt reads nothing from it).
ZORUTIL_EXPORT bool iniFileSound(const QString &path);

// A QSettings on the INI file at `path`, or, when the file is unsound, on a copy of it made for
// this process with the unsound lines left out: what is written there is kept for the session
// and never reaches the file. `*damaged` (when given) tells which. The caller (or `parent`)
// deletes the object. Safe from any thread.
ZORUTIL_EXPORT QSettings *openIniFile(const QString &path, QObject *parent = nullptr, bool *damaged = nullptr);

// The path QSettings should read for the INI file at `path`: the path itself, or the
// session copy described above.
ZORUTIL_EXPORT QString soundIniPath(const QString &path, bool *damaged = nullptr);

// A QSettings in INI format on `organization`/`application` in `scope`, with the files Qt
// falls back to. When the store's own file is unsound, the object reads the session copy
// described above, without fallbacks, and `*damaged` is set; an unsound file it falls back to is
// left out by reading no fallbacks. `*unsoundFiles` (when given) receives each unsound file.
ZORUTIL_EXPORT QSettings *openIniStore(QSettings::Scope scope, const QString &organization, const QString &application,
                                       QObject *parent = nullptr, bool *damaged = nullptr,
                                       QStringList *unsoundFiles = nullptr);

} // namespace zorutil
