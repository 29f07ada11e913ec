#pragma once

#include <uiparamdef/uiparamdef_export.h>

#include <QString>

namespace ui {
namespace param {
namespace def {

// The definition of one user parameter of a workspace.
class UIPARAMDEF_EXPORT Parameter
{
public:
    enum Type
    {
        Text = 0,
        Integer = 1,
        Float = 2,
        Choice = 3,
        Dataset = 4,
        Folder = 5
    };

    Parameter() = default;
    Parameter(const QString &name, Type type, bool acceptsPatterns = false);

    QString name() const;
    Type type() const;
    // A dataset parameter that takes wildcard patterns and lists of paths as well as one path.
    bool acceptsPatterns() const;

private:
    QString name_;
    Type type_ = Text;
    bool acceptsPatterns_ = false;
};

} // namespace def
} // namespace param
} // namespace ui
