#pragma once

#include <pkv/pkv_export.h>

#include <exception>
#include <string>

namespace pkv {
namespace ex {

// The toolkit's exception: a class name that says what failed and a message for people.
class PKV_EXPORT Throwable : public std::exception
{
public:
    Throwable(std::string className, std::string message);
    ~Throwable() override;

    const std::string &className() const noexcept { return className_; }
    const std::string &message() const noexcept { return message_; }
    const char *what() const noexcept override;

private:
    std::string className_;
    std::string message_;
    std::string what_;
};

// Raised when the embedded interpreter is not the version the engine was built for.
class PKV_EXPORT PythonVersionError : public Throwable
{
public:
    explicit PythonVersionError(std::string message);
    ~PythonVersionError() override;
};

} // namespace ex
} // namespace pkv
