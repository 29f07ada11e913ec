#include "zorsettingsfile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QScopedPointer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

namespace {

bool endsLine(char c)
{
    return c == '\n' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int simpleEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '\'':
    case '?':
    case '\\':
        return c;
    default:
        return -1;
    }
}

// The bytes of one payload as Qt's INI reader unescapes them, read on demand from just after
// the marker to the end of the line. Only the forms Qt's writer produces are decoded; anything
// else (a raw quote, control or non-ASCII byte, an unusual escape) ends the payload, so a value
// that needs bytes from there on is refused. Where Qt would end the value sooner (at a comma),
// it reads less than is checked here, never more.
class PayloadBytes
{
public:
    PayloadBytes(const QByteArray &raw, int begin, int lineEnd, qint64 *budget)
        : raw_(raw)
        , pos_(begin)
        , end_(lineEnd)
        , budget_(budget)
    {}

    // Raw bytes left to the end of the line: no count can be met by more bytes than these.
    qint64 left() const { return end_ - pos_; }

    bool next(quint8 *out)
    {
        if (pos_ >= end_ || --*budget_ < 0)
            return false;
        const char c = raw_.at(pos_);
        if (c == '"' || quint8(c) < 0x20 || quint8(c) >= 0x7f)
            return false;
        if (c != '\\') {
            ++pos_;
            *out = quint8(c);
            return true;
        }
        if (pos_ + 1 >= end_)
            return false;
        const char e = raw_.at(pos_ + 1);
        const int simple = simpleEscape(e);
        if (simple >= 0 && e != '\'' && e != '?') {
            pos_ += 2;
            *out = quint8(simple);
            return true;
        }
        int value = 0;
        int digits = 0;
        int at = pos_ + 1;
        // Qt's reader takes every digit that follows, so this does too.
        if (e == 'x') {
            for (++at; at < end_ && hexDigit(raw_.at(at)) >= 0; ++at, ++digits)
                value = qMin(value * 16 + hexDigit(raw_.at(at)), 0x10000);
        } else {
            for (; at < end_ && raw_.at(at) >= '0' && raw_.at(at) <= '7'; ++at, ++digits)
                value = qMin(value * 8 + (raw_.at(at) - '0'), 0x10000);
        }
        if (digits == 0 || digits > (e == 'x' ? 2 : 3) || value > 0xff)
            return false;
        pos_ = at;
        *out = quint8(value);
        return true;
    }

private:
    const QByteArray &raw_;
    int pos_;
    int end_;
    qint64 *budget_;
};

// Walks one streamed QVariant as QDataStream would read it, checking each count against the
// bytes left before anything would be allocated for it.
class VariantCheck
{
public:
    VariantCheck(PayloadBytes &bytes, int version) : bytes_(bytes), version_(version) {}

    bool variant(int depth)
    {
        if (depth > 16)
            return false;
        quint32 type = 0;
        if (!u32(&type))
            return false;
        // Streams older than Qt 5 number the extended core types from 128.
        if (version_ < QDataStream::Qt_5_0 && type >= 128)
            type -= 97;
        if (version_ >= QDataStream::Qt_4_2 && !skip(1))
            return false;
        switch (type) {
        case QMetaType::UnknownType:
            return true;
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return skip(1);
        case QMetaType::QChar:
        case QMetaType::Short:
        case QMetaType::UShort:
            return skip(2);
        case QMetaType::Int:
        case QMetaType::UInt:
            return skip(4);
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return skip(8);
        case QMetaType::Float:
            return skip(version_ >= QDataStream::Qt_4_6 ? 8 : 4);
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return sized();
        case QMetaType::QStringList:
            return list(4, [this] { return sized(); });
        case QMetaType::QVariantList:
            return list(minVariant(), [this, depth] { return variant(depth + 1); });
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return list(4 + minVariant(), [this, depth] { return sized() && variant(depth + 1); });
        default:
            return false; // no other type is stored in our settings files
        }
    }

private:
    int minVariant() const { return version_ >= QDataStream::Qt_4_2 ? 5 : 4; }

    bool u32(quint32 *out)
    {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i) {
            quint8 b = 0;
            if (!bytes_.next(&b))
                return false;
            v = (v << 8) | b;
        }
        *out = v;
        return true;
    }

    bool skip(qint64 n)
    {
        if (n > bytes_.left())
            return false;
        quint8 b = 0;
        for (qint64 i = 0; i < n; ++i) {
            if (!bytes_.next(&b))
                return false;
        }
        return true;
    }

    // A QString or QByteArray: a byte count (all ones for a null one), then the bytes.
    bool sized()
    {
        quint32 n = 0;
        if (!u32(&n))
            return false;
        return n == 0xffffffffu || skip(n);
    }

    template <typename Item>
    bool list(qint64 minItemSize, Item item)
    {
        quint32 n = 0;
        if (!u32(&n) || qint64(n) * minItemSize > bytes_.left())
            return false;
        for (quint32 i = 0; i < n; ++i) {
            if (!item())
                return false;
        }
        return true;
    }

    PayloadBytes &bytes_;
    int version_;
};

// Whether the escape at `at` (a backslash) could give Qt's reader a character its writer never
// escapes; `*next` is set past it.
bool oddEscape(const QByteArray &raw, int at, int end, int *next)
{
    int i = at + 1;
    if (i >= end) {
        *next = i;
        return false;
    }
    const char e = raw.at(i);
    quint32 value = 0;
    int digits = 0;
    if (e == 'x' || e == 'X') {
        for (++i; i < end && hexDigit(raw.at(i)) >= 0; ++i, ++digits)
            value = (value << 4) | quint32(hexDigit(raw.at(i)));
        *next = i;
        return digits > 4 || (value & 0xffff) == '@';
    }
    if (e >= '0' && e <= '7') {
        for (; i < end && raw.at(i) >= '0' && raw.at(i) <= '7'; ++i, ++digits)
            value = (value << 3) | quint32(raw.at(i) - '0');
        *next = i;
        return digits > 6 || (value & 0xffff) == '@';
    }
    *next = i + 1;
    return false;
}

// What the characters after an "@" read as once quotes and escapes are taken out, up to `max`.
QByteArray unescapedAhead(const QByteArray &raw, int from, int end, int max)
{
    QByteArray out;
    for (int i = from; i < end && out.size() < max;) {
        const char c = raw.at(i);
        if (c == '"') {
            ++i;
        } else if (c == '\\' && i + 1 >= end) {
            break; // the line goes on on the next one
        } else if (c == '\\' && i + 1 < end && simpleEscape(raw.at(i + 1)) >= 0) {
            out += char(simpleEscape(raw.at(i + 1)));
            i += 2;
        } else if (c == '\\' && i + 1 < end && (raw.at(i + 1) == 'x' || raw.at(i + 1) == 'X')) {
            int j = i + 2;
            quint32 v = 0;
            for (; j < end && hexDigit(raw.at(j)) >= 0; ++j)
                v = (v << 4) | quint32(hexDigit(raw.at(j)));
            out += char(v & 0xff);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Whether Qt could read the "@" at `at` as the first character of a value or list item: only
// there does it decode a marker. It cannot when a plain character other than "=" and ","
// stands before it (spaces and quotes aside) and no escape, which could end in that character,
// starts in the bytes just before (a longer escape is refused on its own).
bool mayStartValue(const QByteArray &raw, int begin, int at)
{
    int i = at - 1;
    while (i >= begin && (raw.at(i) == ' ' || raw.at(i) == '\t' || raw.at(i) == '"'))
        --i;
    if (i < begin || raw.at(i) == '=' || raw.at(i) == ',' || raw.at(i) == '\\')
        return true;
    for (int j = qMax(begin, at - 12); j < at; ++j) {
        if (raw.at(j) == '\\')
            return true;
    }
    return false;
}

bool lineSound(const QByteArray &raw, int begin, int end, qint64 *budget)
{
    static const QByteArray variant("Variant(");
    static const QByteArray dateTime("DateTime(");
    for (int i = begin; i < end;) {
        const char c = raw.at(i);
        if (c == '\\') {
            int next = i + 1;
            if (oddEscape(raw, i, end, &next))
                return false;
            i = next;
            continue;
        }
        if (c == '@' && mayStartValue(raw, begin, i)) {
            const int from = i + 1;
            int version = -1;
            int payload = 0;
            if (raw.mid(from, variant.size()) == variant) {
                version = QDataStream::Qt_4_0;
                payload = from + variant.size();
            } else if (raw.mid(from, dateTime.size()) == dateTime) {
                version = QDataStream::Qt_5_6;
                payload = from + dateTime.size();
            } else {
                // Qt's writer spells the markers plainly; one split by quotes or escapes, or
                // cut by the end of the line, is not ours.
                const QByteArray ahead = unescapedAhead(raw, from, end, dateTime.size());
                const bool cut = from + dateTime.size() > end;
                if (ahead.startsWith(variant) || ahead.startsWith(dateTime)
                    || (cut && !ahead.isEmpty() && (variant.startsWith(ahead) || dateTime.startsWith(ahead))))
                    return false;
            }
            if (version >= 0) {
                PayloadBytes bytes(raw, payload, end, budget);
                if (!VariantCheck(bytes, version).variant(0))
                    return false;
            }
        }
        ++i;
    }
    return true;
}

template <typename Visit>
bool eachLine(const QByteArray &contents, Visit visit)
{
    // Reading a payload never goes past its line, so the work is bounded by a multiple of the
    // file's size whatever it holds.
    qint64 budget = 16 * qint64(contents.size()) + 65536;
    int begin = 0;
    bool sound = true;
    while (begin <= contents.size()) {
        int end = begin;
        while (end < contents.size() && !endsLine(contents.at(end)))
            ++end;
        const bool ok = lineSound(contents, begin, end, &budget) && budget >= 0;
        sound = sound && ok;
        if (!visit(begin, end, ok))
            break;
        begin = end + 1;
    }
    return sound;
}

struct SessionCopies
{
    QMutex mutex;
    QTemporaryDir dir;
    struct Copy
    {
        qint64 size = -1;
        QDateTime modified;
        QString path;
    };
    QHash<QString, Copy> copies;
};

SessionCopies &sessionCopies()
{
    static SessionCopies copies;
    return copies;
}

} // namespace

namespace zorutil {

bool iniContentsSound(const QByteArray &contents)
{
    return eachLine(contents, [](int, int, bool ok) { return ok; });
}

QByteArray iniSoundContents(const QByteArray &contents)
{
    QByteArray out;
    out.reserve(contents.size());
    const bool sound = eachLine(contents, [&](int begin, int end, bool ok) {
        if (ok)
            out += contents.mid(begin, end - begin + 1);
        return true;
    });
    if (sound)
        return contents;
    // A line kept can still be unsound next to others (the work limit); then nothing is kept.
    return iniContentsSound(out) ? out : QByteArray();
}

bool iniFileSound(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return iniContentsSound(file.readAll());
}

QString soundIniPath(const QString &path, bool *damaged)
{
    if (damaged)
        *damaged = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path;
    const QByteArray contents = file.readAll();
    if (iniContentsSound(contents))
        return path;
    if (damaged)
        *damaged = true;

    const QFileInfo info(path);
    SessionCopies &copies = sessionCopies();
    QMutexLocker lock(&copies.mutex);
    SessionCopies::Copy &copy = copies.copies[info.absoluteFilePath()];
    // One copy per damaged state of the file, so that what the session wrote into it stays.
    if (copy.path.isEmpty() || copy.size != info.size() || copy.modified != info.lastModified()) {
        const QString name = QString::fromLatin1(
            QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex());
        copy.path = copies.dir.isValid() ? copies.dir.filePath(name + QStringLiteral(".ini")) : QString();
        copy.size = info.size();
        copy.modified = info.lastModified();
        QFile out(copy.path);
        if (copy.path.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(iniSoundContents(contents)) < 0) {
            // No copy: an empty store that is never written stands in for the file.
            copy.path.clear();
            return QStringLiteral("/dev/null");
        }
    }
    return copy.path;
}

QSettings *openIniFile(const QString &path, QObject *parent, bool *damaged)
{
    return new QSettings(soundIniPath(path, damaged), QSettings::IniFormat, parent);
}

QSettings *openIniStore(QSettings::Scope scope, const QString &organization, const QString &application,
                        QObject *parent, bool *damaged, QStringList *unsoundFiles)
{
    // Qt decodes the values of a file only when one is asked for, not when it is opened.
    QScopedPointer<QSettings> settings(new QSettings(QSettings::IniFormat, scope, organization, application, parent));
    const auto organizationFile = [&organization](const QString &file) {
        return QFileInfo(QFileInfo(file).absolutePath()).absolutePath() + QLatin1Char('/') + organization
               + QStringLiteral(".ini");
    };
    const QString own = settings->fileName();
    QStringList fallbacks{organizationFile(own)};
    if (scope == QSettings::UserScope) {
        const QString machine =
            QSettings(QSettings::IniFormat, QSettings::SystemScope, organization, application).fileName();
        fallbacks << machine << organizationFile(machine);
    }
    bool fallbacksSound = true;
    for (const QString &file : qAsConst(fallbacks)) {
        if (!iniFileSound(file)) {
            fallbacksSound = false;
            if (unsoundFiles)
                unsoundFiles->append(file);
        }
    }
    bool ownDamaged = false;
    const QString readable = soundIniPath(own, &ownDamaged);
    if (damaged)
        *damaged = ownDamaged;
    if (ownDamaged) {
        if (unsoundFiles)
            unsoundFiles->prepend(own);
        return new QSettings(readable, QSettings::IniFormat, parent);
    }
    if (!fallbacksSound)
        settings->setFallbacksEnabled(false);
    return settings.take();
}

} // namespace zorutil
