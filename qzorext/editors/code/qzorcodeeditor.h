#pragma once

#include "qzorext_export.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;
class QSettings;
class QSplitter;
class QToolButton;
class QZORAccordion;
class QZORAccordionItem;
class QZORLexerWrapper;
class QZORScintilla;

// The library's code editor: the text widget with syntax colouring by contents type, a side
// panel of attribute and function snippets (an accordion, hidden until it gets an item), a menu
// or a row of tool buttons for its options (syntax, font, find, replace, line numbers, fold
// margin, invisible characters, word wrap, side panel), and those options remembered per
// contents type in the
// product settings (group "GUI"; fonts under "CodeEditorFont" + the type's number, the toggles
// under keys that begin with the one character whose code is the type's number). The options
// are read back only when a menu or tool bar is built. The line-number margin keeps as wide as
// the line count needs. Escape and Ctrl+Tab move the focus on. GUI thread only.
class QZOREXT_EXPORT QZORCodeEditor : public QWidget
{
    Q_OBJECT

public:
    // Stored in settings keys and action data: the numbers are fixed.
    enum ContentsType {
        None = 0,
        ZORExpression = 1,
        HTML = 2,
        Python = 3,
        SQL = 4,
        TCL = 5,
        Java = 6,
        JavaScript = 7,
        XML = 8,
        R = 9,
        CompositeTest = 10,
        JSON = 12
    };
    Q_ENUM(ContentsType)

    static const QString kSettingsPrefix; // "CodeEditor"

    QZORCodeEditor(ContentsType type, QWidget *parent = nullptr);
    ~QZORCodeEditor() override;

    // The text widget; owned by this editor.
    QZORScintilla *editor() const { return editor_; }
    QZORLexerWrapper *lexerWrapper() const { return lexer_; }
    // For the script languages the document's line ends are first made line feeds (an edit).
    QString text();
    // A lone tab, line feed or carriage return also makes invisible characters visible.
    void setText(const QString &text);
    void replaceText(const QString &text);
    bool readOnly() const;
    void setReadOnly(bool readOnly);
    QFont font() const { return font_; }
    void setFont(const QFont &font);
    ContentsType getContentType() const { return contentsType_; }
    // With saveFont the current font is first stored for the old type.
    void setContentsType(ContentsType type, bool saveFont);
    void setTrimWhitespace(bool on);
    // Off: toggling options writes nothing and building a menu reads nothing.
    void setRememberTogglableActionStates(bool remember);

    void setLineNumbersVisible(bool visible, bool saveSetting);
    void setFoldsVisible(bool visible, bool saveSetting);
    void setWordWrap(bool wordWrap, bool saveSetting);

    // Adds a panel to the side panel (which takes it over) and shows the side panel.
    void addAccordionItem(QZORAccordionItem *item);
    // (help context, item name) of the side panel's items that have a help context.
    QList<QPair<QString, QString>> getAccordionHelpContexts() const;
    QZORAccordion *accordion() const { return accordion_; }

    // Fill a menu (or a row of tool buttons on parent) with the options; the caller owns both
    // and may destroy them while this editor lives on.
    void populateMenu(QMenu *menu, bool showSyntax);
    void populateToolbar(QWidget *parent, bool showSyntax);
    // Checks the entry of the current type among the menu's actions.
    void updateMenu(QMenu *menu) const;

    // The type for a host's type name (case-sensitive; ZORExpression when nothing matches).
    static ContentsType stringToContentType(const QString &type);
    static QString contentTypeToDisplayString(ContentsType type);

    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged();

public Q_SLOTS:
    void setAccordionVisible(bool visible);

private Q_SLOTS:
    void setShowTabsAndSpaces(bool visible, bool saveSetting = false);
    void userSetLineNumbersVisible(bool visible);
    void userSetFoldsVisible(bool visible);
    void userSetShowTabsAndSpaces(bool visible);
    void userSetWordWrap(bool wordWrap);
    void onLinesChanged();
    virtual void changeSyntaxHighlight(QAction *act);
    void changeFont();
    void onTextChanged();

protected:
    void setupUi();
    void updateLineNumbersMarginWidth();
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // A palette or style change (a theme switched at run time) colours the text, its paper and
    // the margins again.
    void changeEvent(QEvent *event) override;

private:
    void applyFont(const QFont &font);
    void applyMarginColours();
    void applyThemeColours();
    void writeOption(const QString &name, bool value);
    bool readOption(QSettings &settings, const QString &name, bool defaultValue) const;
    QString optionKey(const QString &name) const;
    void loadSettings();
    void saveSettings();
    QMenu *createSyntaxMenu(QWidget *parent);
    QAction *addToggle(QWidget *owner, const QString &text, bool checked, void (QZORCodeEditor::*slot)(bool));
    void noteModification(int position, int type, int length);
    int characterCount();

    QZORScintilla *editor_ = nullptr;
    QZORLexerWrapper *lexer_ = nullptr;
    QZORAccordion *accordion_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QFont font_;
    int lineDigits_ = 1;
    ContentsType contentsType_;
    bool rememberStates_ = true;
    // The caller's menu or tool bar owns these and may be gone by the next use.
    QPointer<QToolButton> syntaxButton_;
    QPointer<QAction> sidePanelAction_;
    QSettings *settings_ = nullptr;
    QPointer<QAction> invisibleCharactersAction_;

    // The document's length in characters kept from each change's position and length, so
    // that a keystroke does not count the whole document. The count holds for a document of
    // countedBytes_ bytes; any other length (a change the editor was not told of) counts anew.
    qint64 characters_ = 0;
    qint64 countedBytes_ = 0;
    int pendingInsertAt_ = -1;
    int pendingInsertBytes_ = 0;
};
