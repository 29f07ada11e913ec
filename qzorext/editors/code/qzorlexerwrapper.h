#pragma once

#include "editors/code/qzorcodeeditor.h"
#include "qzorext_export.h"

#include "editors/code/qzorqsciheaders.h"

#include <QMap>

// The one lexer the code editor installs: it makes, on first use, one real lexer per contents
// type (the stock lexers or the library's own), keeps them all, and forwards every lexer
// operation to the current type's. Colours pass through the dark-theme maps of QZORLexer, so
// stock lexers follow the theme too. Without a lexer for the type (None) the editor shows the
// text in one plain style. Owns its lexers. GUI thread only.
class QZOREXT_EXPORT QZORLexerWrapper : public QsciLexer
{
    Q_OBJECT

public:
    explicit QZORLexerWrapper(QWidget *parent = nullptr);
    ~QZORLexerWrapper() override;

    // Makes the type current (creating its lexer); the editor re-installs the wrapper after it.
    void setContentsType(QZORCodeEditor::ContentsType type);
    QZORCodeEditor::ContentsType contentsType() const { return QZORCodeEditor::ContentsType(contentsType_); }
    // The type's lexer, made on first request and owned here; null for a type without one.
    QsciLexer *getLexerForType(QZORCodeEditor::ContentsType type);
    // The default text and paper colours of the wrapper and of every lexer made so far (those
    // made later take the application palette's): the editor gives it its own palette's after
    // a theme switch.
    void setDefaultColoursOfEveryLexer(const QColor &text, const QColor &paper);

    const char *language() const override;
    const char *lexer() const override;
    int lexerId() const override;
    const char *autoCompletionFillups() const override;
    QStringList autoCompletionWordSeparators() const override;
    const char *blockEnd(int *style = nullptr) const override;
    int blockLookback() const override;
    const char *blockStart(int *style = nullptr) const override;
    const char *blockStartKeyword(int *style = nullptr) const override;
    int braceStyle() const override;
    bool caseSensitive() const override;
    QColor color(int style) const override;
    bool eolFill(int style) const override;
    QFont font(int style) const override;
    int indentationGuideView() const override;
    const char *keywords(int set) const override;
    int defaultStyle() const override;
    QString description(int style) const override;
    QColor paper(int style) const override;
    QColor defaultColor(int style) const override;
    bool defaultEolFill(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    void setEditor(QsciScintilla *editor) override;
    void refreshProperties() override;
    int styleBitsNeeded() const override;
    // The lexer's word characters followed by "$", "@" and "(", which expressions use in any
    // language; the buffer stays valid until the type changes.
    const char *wordCharacters() const override;

public Q_SLOTS:
    void setAutoIndentStyle(int autoindentstyle) override;
    void setColor(const QColor &c, int style = -1) override;
    void setEolFill(bool eoffill, int style = -1) override;
    void setFont(const QFont &f, int style = -1) override;
    void setPaper(const QColor &c, int style = -1) override;

protected Q_SLOTS:
    void onColorChanged(const QColor &c, int style);
    void onEolFillChanged(bool eolfilled, int style);
    void onFontChanged(const QFont &f, int style);
    void onPaperChanged(const QColor &c, int style);
    void onPropertyChanged(const char *prop, const char *val);

protected:
    bool readProperties(QSettings &qs, const QString &prefix) override;
    bool writeProperties(QSettings &qs, const QString &prefix) const override;

private:
    QsciLexer *current() const;
    QsciLexer *currentForSetting();

    QMap<int, QsciLexer *> lexers_;
    int contentsType_ = QZORCodeEditor::None;
    mutable QByteArray wordCharacters_;
};
