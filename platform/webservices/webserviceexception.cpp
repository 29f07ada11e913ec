/*
 * Collects the details of a failure in three separate lists and keeps a fourth, order_, that
 * records how they were interleaved. The add methods append to both, and processInfo walks order_
 * to replay the details to a visitor in the order they came.
 */
#include "webserviceexception.h"

WebServiceException::WebServiceException(std::uint32_t messageNumber, const std::string &message)
    : pkv::ex::Throwable("WebServiceException", message)
    , messageNumber_(messageNumber)
{
    MessagePack pack;
    pack.arguments.push_back(pkv::ex::UString::fromUtf8(message.c_str()));
    addMessagePack(pack);
}

WebServiceException::~WebServiceException() = default;

void WebServiceException::addFrame(const Frame &frame)
{
    // The index is the list's size before the push, so it points at the element added next. Frame,
    // pair, frame gives (Frame, 0), (NameValue, 0), (Frame, 1).
    order_.emplace_back(Kind::Frame, frames_.size());
    frames_.push_back(frame);
}

void WebServiceException::addNameValue(const std::string &name, const std::string &value)
{
    order_.emplace_back(Kind::NameValue, pairs_.size());
    pairs_.emplace_back(name, value);
}

void WebServiceException::addMessagePack(const MessagePack &pack)
{
    order_.emplace_back(Kind::Pack, packs_.size());
    packs_.push_back(pack);
}

bool WebServiceException::getValue(const std::string &name, std::string &value) const
{
    // Searched from the back so that a later pair overrides an earlier one of the same name.
    for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) {
        if (it->first == name) {
            value = it->second;
            return true;
        }
    }
    return false;
}

void WebServiceException::processInfo(const Visitor &visitor) const
{
    for (const auto &entry : order_) {
        switch (entry.first) {
        case Kind::Frame:
            // A visitor may leave callbacks unset; calling an empty std::function would throw.
            if (visitor.frame)
                visitor.frame(frames_[entry.second]);
            break;
        case Kind::NameValue:
            if (visitor.nameValue)
                visitor.nameValue(pairs_[entry.second].first, pairs_[entry.second].second);
            break;
        case Kind::Pack:
            if (visitor.messagePack)
                visitor.messagePack(packs_[entry.second]);
            break;
        }
    }
}
