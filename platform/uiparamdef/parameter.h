#pragma once

#include <uiparamdef/uiparamdef_export.h>

#include <QString>

namespace ui {
namespace param {
namespace def {

// How a choice parameter offers its values: which kind of list they come from.
class UIPARAMDEF_EXPORT ChoiceSettings
{
public:
    enum Kind {
        NoChoice = 0,
        FixedList = 1,
        NamedDatabaseConnection = 3, // values name a stored database connection
        NamedWebConnection = 12 // values name a stored web connection
    };

    ChoiceSettings() = default;
    explicit ChoiceSettings(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_ = NoChoice;
};

// The definition of one user parameter of a workspace.
class UIPARAMDEF_EXPORT Parameter
{
public:
    enum Type { Text = 0, Integer = 1, Float = 2, Choice = 3, Dataset = 4, Folder = 5 };

    Parameter() = default;
    Parameter(const QString &name, Type type, bool acceptsPatterns = false);

    QString name() const;
    Type type() const;
    // A dataset parameter that takes wildcard patterns and lists of paths as well as one path.
    bool acceptsPatterns() const;
    const ChoiceSettings &choiceSettings() const { return choice_; }
    void setChoiceSettings(const ChoiceSettings &settings) { choice_ = settings; }

private:
    QString name_;
    Type type_ = Text;
    bool acceptsPatterns_ = false;
    ChoiceSettings choice_;
};

} // namespace def
} // namespace param
} // namespace ui
