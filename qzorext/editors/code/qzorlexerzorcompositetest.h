#pragma once

#include "editors/code/qzorlexer.h"

// Colours composite tests: numbered tests joined by "and", "or", "not" and brackets (any case).
// A conjunction that starts or ends the text, follows another or an opening bracket, a "not"
// after a number, two numbers in a row and a bracket right after a conjunction are invalid;
// unmatched brackets are mismatches. GUI thread only.
class QZOREXT_EXPORT QZORLexerZORCompositeTest : public QZORLexer
{
    Q_OBJECT

public:
    explicit QZORLexerZORCompositeTest(QObject *parent = nullptr);

    const char *language() const override;
    bool caseSensitive() const override;
    const char *keywords(int set) const override;
    Parts parseParts(const QString &text) override;

    static Parts findParts(const QString &text);
};
