/*
 * Maps encoding numbers to names and back through one constant table, and takes the locale name
 * from Qt. Both lookups walk the table from the top and stop at the first match, so numbers and
 * names must each stay unique in it.
 */
#include "locale.h"

#include <QLocale>
#include <QString>

namespace pkv {
namespace ex {

namespace {

struct Known
{
    int number;
    const char *name;
};

// Numbers are stable: streams and settings keep them.
const Known kEncodings[] = {
    {0, "zor-binary"},    {1, "us-ascii"},    {2, "iso-8859-1"},   {3, "iso-8859-2"},   {4, "iso-8859-5"},
    {5, "iso-8859-7"},    {6, "iso-8859-15"}, {7, "windows-1250"}, {8, "windows-1251"}, {9, "windows-1252"},
    {10, "windows-1253"}, {11, "shift_jis"},  {12, "euc-jp"},      {13, "gbk"},         {14, "big5"},
    {15, "euc-kr"},       {16, "koi8-r"},     {25, "utf-16le"},    {26, "utf-16be"},    {27, "utf-8"},
};

UString fromAscii(const char *s)
{
    return UString::fromUtf8(s);
}

} // namespace

namespace locale {
UString name()
{
    const QString n = QLocale::system().name();
    // The UString copies the characters while n still owns them.
    return UString(reinterpret_cast<const char16_t *>(n.utf16()), std::size_t(n.size()));
}
} // namespace locale

UString Encoding::getName(int number)
{
    // Compares the stored number and not the position, because the numbers have a gap: "utf-16le"
    // is at index 17 but has number 25.
    for (const Known &k : kEncodings)
        if (k.number == number)
            return fromAscii(k.name);
    return UString();
}

int Encoding::getNumber(const UString &name)
{
    const QString wanted = QString::fromUtf16(name.utf16(), int(name.length()));
    // Case is ignored, so "UTF-8" finds 27.
    for (const Known &k : kEncodings)
        if (wanted.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.number;
    return -1;
}

} // namespace ex
} // namespace pkv
