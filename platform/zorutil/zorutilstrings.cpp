/*
 * Wraps utility calls that work on Qt types so that callers can use engine strings and lists. Each
 * wrapper converts its input, calls the overload of the same name that takes Qt types, copies any
 * output back and returns that call's status unchanged. Outputs are written even when the call
 * fails, so a caller's earlier content does not survive a failure.
 */
#include "zorutilstrings.h"

#include "zorcipher.h"
#include "zorglob.h"
#include "zorodbc.h"
#include "zorsqlsplit.h"
#include "zorsysteminfo.h"

#include <zor/zorstring.h>

namespace {

// Takes the length from the string, so zero bytes inside a cipher text are kept. Decoding as
// UTF-8, as textOf does, would damage bytes that are not valid text.
QByteArray bytesOf(const IZORString &s)
{
    return QByteArray(s.data(), int(s.length()));
}

QString textOf(const IZORString &s)
{
    return QString::fromUtf8(s.data(), int(s.length()));
}

void setBytes(IZORString &s, const QByteArray &bytes)
{
    s.set(bytes.constData(), ZOR_UInt32(bytes.size()));
}

// Runs a text-producing call into an engine string.
ZOR_Status intoString(ZOR_Status (*call)(QString &), IZORString &text)
{
    QString out;
    const ZOR_Status s = call(out);
    setBytes(text, out.toUtf8());
    return s;
}

// Runs a list-producing call on a text into an engine list.
ZOR_Status intoArray(ZOR_Status (*call)(const QString &, QStringList &), const IZORString &in, IZORStringArray &out)
{
    QStringList list;
    const ZOR_Status s = call(textOf(in), list);
    zor::fillStringArray(out, list);
    return s;
}

} // namespace

ZOR_Status ZOREncryptString(const IZORString &plain, const IZORString &key, IZORString &cipher)
{
    QByteArray out;
    const ZOR_Status s = ZOREncryptString(bytesOf(plain), bytesOf(key), out);
    setBytes(cipher, out);
    return s;
}

ZOR_Status ZORDecryptString(const IZORString &cipher, const IZORString &key, IZORString &plain)
{
    QByteArray out;
    const ZOR_Status s = ZORDecryptString(bytesOf(cipher), bytesOf(key), out);
    setBytes(plain, out);
    return s;
}

ZOR_Status ZOR_textEditSqlToArray(const IZORString &sql, IZORStringArray &statements)
{
    // The parameter type of intoArray picks the overload with Qt types; this function's own
    // signature does not match it.
    return intoArray(&ZOR_textEditSqlToArray, sql, statements);
}

ZOR_Status ZOR_getGlobFileList(const IZORString &pattern, IZORStringArray &paths)
{
    return intoArray(&ZOR_getGlobFileList, pattern, paths);
}

ZOR_Status ZOR_getOperatingSystem(IZORString &text)
{
    return intoString(&ZOR_getOperatingSystem, text);
}

ZOR_Status ZOR_getZorGeometryHandling(IZORString &text)
{
    return intoString(&ZOR_getZorGeometryHandling, text);
}

bool ZOR_getAllDSN(IZORStringArray &names)
{
    QStringList list;
    // The call returns bool and takes no input text, so intoArray does not fit.
    const bool ok = ZOR_getAllDSN(list);
    zor::fillStringArray(names, list);
    return ok;
}

bool ZOR_removeDSN(const IZORStringArray &names)
{
    return ZOR_removeDSN(zor::toStringList(names));
}
