#pragma once

#include <pkv/throwable.h>
#include <pkv/ustring.h>
#include <webservices/webservices_export.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// How the named-connection store reports a failure: a message number, name/value pairs that
// say what was being done, the places it passed and numbered messages for people. Values are
// never secrets: the store puts only names and kinds into an exception.
class WEBSERVICES_EXPORT WebServiceException : public pkv::ex::Throwable
{
public:
    struct Frame
    {
        std::string file; // empty when the place names only a function
        int line = 0;
        std::string function;
    };
    struct MessagePack
    {
        std::int32_t number = -1; // -1: no catalogue message, the arguments are the text
        pkv::ex::UStringArray arguments;
    };
    // Called for each detail in the order the exception collected them.
    struct Visitor
    {
        std::function<void(const Frame &)> frame;
        std::function<void(const std::string &, const std::string &)> nameValue;
        std::function<void(const MessagePack &)> messagePack;
    };

    WebServiceException(std::uint32_t messageNumber, const std::string &message);
    ~WebServiceException() override;

    std::uint32_t messageNumber() const { return messageNumber_; }

    void addFrame(const Frame &frame);
    void addNameValue(const std::string &name, const std::string &value);
    void addMessagePack(const MessagePack &pack);
    // The value of the last pair of that name, or false when there is none.
    bool getValue(const std::string &name, std::string &value) const;
    void processInfo(const Visitor &visitor) const;

private:
    enum class Kind { Frame, NameValue, Pack };
    std::uint32_t messageNumber_;
    std::vector<std::pair<Kind, std::size_t>> order_;
    std::vector<Frame> frames_;
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::vector<MessagePack> packs_;
};
