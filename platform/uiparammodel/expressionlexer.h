#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace ui {
namespace param {
namespace model {

// The tokeniser of the engine's @-expressions for syntax colouring: it reads a text the way
// zor::evaluateExpression does ("@Name(" calls a function the engine knows, "$(NAME)" is a
// published parameter, "@Value(name)" reads an attribute, quotes count only inside argument
// lists) and says which characters are what. It never fails: any text gives parts, in text
// order and without overlaps. Re-entrant.
class UIPARAMMODEL_EXPORT ExpressionLexer
{
public:
    // The style numbers of both code lexers (the expression and the composite-test one);
    // stored in editor settings, so the numbers are fixed.
    enum StyleType {
        Default = 0,
        Function = 1,
        ReplaceParam = 2,
        BracketMismatch = 3,
        PublishedParam = 4,
        AttributeName = 5,
        AtSign = 6,
        OpenParen = 7,
        CloseParen = 8,
        StartPublishedParameter = 9,
        EndPublishedParameter = 10,
        InvalidAttribute = 12,
        InvalidGlobalParameter = 13,
        Conjunction = 14,
        Negate = 15,
        TestNumber = 16,
        InvalidCharacter = 17,
        Bracket = 18
    };

    // One coloured run: positions and lengths count QString characters (UTF-16 units).
    struct StringPart
    {
        qint32 style;
        qint32 start;
        qint32 length;
    };
    using Parts = QVector<StringPart>;

    // Characters between parts are Default. An empty list of valid attributes (or parameters)
    // accepts every name; a non-empty one marks the names it lacks as invalid.
    static Parts findParts(const QString &text, const QStringList &validAttributes,
                           const QStringList &validGlobalParameters);
};

} // namespace model
} // namespace param
} // namespace ui

Q_DECLARE_TYPEINFO(ui::param::model::ExpressionLexer::StringPart, Q_PRIMITIVE_TYPE);
