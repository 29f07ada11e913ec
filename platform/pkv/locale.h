#pragma once

#include <pkv/pkv_export.h>
#include <pkv/ustring.h>

namespace pkv {
namespace ex {

namespace locale {
// The process's locale as "language_TERRITORY" (for example "en_US"), from the environment.
PKV_EXPORT UString name();
} // namespace locale

// Text encodings the toolkit knows, by number. Number 27 is the engine's default encoding.
class PKV_EXPORT Encoding
{
public:
    enum { Utf8 = 27, Binary = 0 };
    // The encoding's name, or an empty text for a number the toolkit does not know.
    static UString getName(int number);
    // The number of a named encoding (case-insensitive), or -1.
    static int getNumber(const UString &name);
};

} // namespace ex
} // namespace pkv
