#pragma once

#include <pkv/pkv_export.h>

#include <string>
#include <vector>

namespace pkv {
namespace ex {

// The toolkit's text: UTF-16 code units, so Qt text passes through without loss.
class PKV_EXPORT UString
{
public:
    UString();
    UString(const char16_t *text, std::size_t length);
    explicit UString(std::u16string text);
    static UString fromUtf8(const char *utf8);

    const char16_t *utf16() const noexcept { return text_.c_str(); }
    std::size_t length() const noexcept { return text_.size(); }
    bool isEmpty() const noexcept { return text_.empty(); }
    std::string toUtf8() const;
    const std::u16string &str() const noexcept { return text_; }

    bool operator==(const UString &other) const { return text_ == other.text_; }
    bool operator!=(const UString &other) const { return text_ != other.text_; }

private:
    std::u16string text_;
};

typedef std::vector<UString> UStringArray;

} // namespace ex
} // namespace pkv
