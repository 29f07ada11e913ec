/*
 * Composes the full error text at construction, so what() only hands out a pointer that lives as
 * long as the exception.
 */
#include "throwable.h"

namespace pkv {
namespace ex {

// what_ is built from the members, since the parameters are already moved from.
Throwable::Throwable(std::string className, std::string message)
    : className_(std::move(className))
    , message_(std::move(message))
    , what_(className_ + ": " + message_)
{}

Throwable::~Throwable() = default;

const char *Throwable::what() const noexcept
{
    return what_.c_str();
}

PythonVersionError::PythonVersionError(std::string message) : Throwable("PythonVersionError", std::move(message)) {}

PythonVersionError::~PythonVersionError() = default;

} // namespace ex
} // namespace pkv
