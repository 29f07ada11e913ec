/*
 * Stores UTF-16 in a standard string and leaves conversion to and from UTF-8 to QString.
 */
#include "ustring.h"

#include <QString>

namespace pkv {
namespace ex {

UString::UString() = default;

UString::UString(const char16_t *text, std::size_t length) : text_(text, length) {}

UString::UString(std::u16string text) : text_(std::move(text)) {}

UString UString::fromUtf8(const char *utf8)
{
    // A null pointer is read as an empty text.
    const QString s = QString::fromUtf8(utf8 ? utf8 : "");
    return UString(reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size()));
}

std::string UString::toUtf8() const
{
    // The length is passed, so embedded zero characters survive.
    return QString::fromUtf16(text_.data(), int(text_.size())).toStdString();
}

} // namespace ex
} // namespace pkv
