#pragma once

#include "editors/code/qzorlexer.h"

#include <QStringList>

// Colours the engine's @-expressions: functions, attribute references, published parameters
// and brackets as the engine reads them; every unmatched "(" or ")" is marked as a mismatch,
// and the "#" of each "{#}" as a replace parameter. GUI thread only.
class QZOREXT_EXPORT QZORLexerZORExpression : public QZORLexer
{
    Q_OBJECT

public:
    explicit QZORLexerZORExpression(QObject *parent = nullptr);

    // Names the host knows to exist; empty lists (the default) accept every name.
    void setValidAttributes(const QStringList &attributes);
    void setValidGlobalParameters(const QStringList &parameters);
    const QStringList &getValidGlobalParameters() const { return validGlobalParameters_; }

    const char *language() const override;
    const char *wordCharacters() const override;
    Parts parseParts(const QString &text) override;
    void postStyleText(const QString &text) override;

private:
    void styleBraceMismatch(const QString &text, QChar open, QChar close);
    void styleNumberReplace(const QString &text);

    QStringList validAttributes_;
    QStringList validGlobalParameters_;
};
