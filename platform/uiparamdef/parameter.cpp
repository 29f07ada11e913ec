/*
 * Keeps a parameter's name, type and pattern flag as given at construction; its choice settings
 * start as NoChoice and are set separately.
 */
#include "parameter.h"

namespace ui {
namespace param {
namespace def {

Parameter::Parameter(const QString &name, Type type, bool acceptsPatterns)
    : name_(name)
    , type_(type)
    , acceptsPatterns_(acceptsPatterns)
{}

QString Parameter::name() const
{
    return name_;
}
Parameter::Type Parameter::type() const
{
    return type_;
}
bool Parameter::acceptsPatterns() const
{
    return acceptsPatterns_;
}

} // namespace def
} // namespace param
} // namespace ui
