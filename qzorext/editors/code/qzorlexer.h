#pragma once

#include "qzorext_export.h"

#include <uiparammodel/expressionlexer.h>

#include "editors/code/qzorqsciheaders.h"

#include <QColor>
#include <QString>

// The base of the code editor's own lexers: a subclass turns a text into coloured parts
// (parseParts) and may restyle some characters afterwards (postStyleText, through
// styleCharacters); this class writes them into the editor. Parts count QString characters;
// the document is UTF-8, so they are carried over to its bytes here, and bytes that are not
// valid UTF-8 count as one character each, as the editor shows them. A styling pass restyles
// the whole document up to 1 MB; a larger one is styled by the lines the editor asks for, and a
// line of more than 256 KB in chunks of 64 KB from the first out-of-date one, 256 KB a pass,
// the passes going on to the line's end one per turn of the event loop.
//
// The static colour functions map a light-theme colour to the dark theme's (the theme's
// "CodeEditorTextColorMap" and "CodeEditorPaperColorMap" groups, keyed by the colour's six
// hexadecimal digits); in the light theme, and for colours a map does not list, they return
// their argument. GUI thread only.
class QZOREXT_EXPORT QZORLexer : public QsciLexerCustom
{
    Q_OBJECT

public:
    using StringPart = ui::param::model::ExpressionLexer::StringPart;
    using StyleType = ui::param::model::ExpressionLexer::StyleType;
    using Parts = ui::param::model::ExpressionLexer::Parts;

    explicit QZORLexer(QObject *parent = nullptr);

    int braceStyle() const override;
    QColor color(int style) const override;
    // The style's name; empty for 11 and numbers outside 0 to 18 (styles the editor leaves alone).
    QString description(int style) const override;
    QFont font(int style) const override;
    void refreshProperties() override;
    // With style -1 every described style gets the font, and BracketMismatch a bold copy.
    void setFont(const QFont &font, int style = -1) override;
    // Restyles the whole document, or for a large one the lines of the range (a long line in
    // bounded chunks, so the rest may be left for the editor's next request).
    void styleText(int start, int end) override;

    virtual Parts parseParts(const QString &text) = 0;
    virtual void postStyleText(const QString &text);

    // Sets colour for the styles that have their own and says whether it is valid afterwards;
    // other styles leave colour as it was.
    static bool styleColor(StyleType style, QColor &colour);
    static QColor adjustColor(const QString &mapName, const QColor &colour);
    static QColor adjustFontColor(const QColor &colour);
    static QColor adjustPaperColor(const QColor &colour);

protected:
    // Only during postStyleText: gives characters [start, start + length) of the text the style.
    void styleCharacters(int start, int length, int style);

private:
    void continueStyling(int to);

    QByteArray charStyles_;
    int continueTo_ = 0;
    bool continuing_ = false;
};
