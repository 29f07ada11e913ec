/*
 * Edits text or source code in a Scintilla area with an optional side panel, and supplies the menu
 * or tool bar that controls it. One lexer wrapper serves all content types; setContentsType
 * switches it and picks the font for the type. Filling the menu or tool bar loads the stored view
 * options first, so the toggles start from the real state, and hiding the widget saves the panel's
 * layout. The line number, folding, whitespace and wrap toggles change the text area and, if
 * remembering is on, store the option per content type. Text changes reach the side panel through
 * a running character count.
 */
#include "editors/code/qzorcodeeditor.h"

#include "core/qzoriconcache.h"
#include "core/qzorwidgethelpers.h"
#include "editors/code/qzorlexerwrapper.h"
#include "editors/code/qzorscintilla.h"
#include "widgets/actions/qzorstockactions.h"
#include "widgets/panels/qzoraccordion.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorres/qzorthemesettings.h>

#include <QActionGroup>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Script languages get a fixed-pitch font unless one was chosen for the type. The family is
// kept as stored settings and other installations name it; where it is not installed the
// font matching substitutes a fixed-pitch family when the text is drawn (fontconfig lists it
// as monospace).
const char kScriptFont[] = "Consolas,8,-1,5,50,0,0,0,0,0";

const QString kLineNumbers = QStringLiteral("CodeEditor/ShowLineNumbers");
const QString kBraceMatch = QStringLiteral("CodeEditor/ShowBraceMatch");
const QString kInvisibles = QStringLiteral("CodeEditor/ShowInvisibleCharacters");
const QString kWordWrap = QStringLiteral("CodeEditor/WordWrap");
const QString kFontKey = QStringLiteral("CodeEditorFont");

// Relies on the enum order: whatever lies from HTML to R counts as a script, and JSON is tested by
// itself. The answer drives the default font, the default for line numbers and the line ends given
// out by text.
bool isScriptType(int type)
{
    return (type >= QZORCodeEditor::HTML && type <= QZORCodeEditor::R) || type == QZORCodeEditor::JSON;
}

std::unique_ptr<QSettings> guiSettings()
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings(nullptr));
    settings->beginGroup(QStringLiteral("GUI"));
    return settings;
}

// A tool button of the editor's option row.
class QZORCodeEditToolButton : public QToolButton
{
public:
    explicit QZORCodeEditToolButton(QWidget *parent) : QToolButton(parent)
    {
        setAutoRaise(true);
        setIconSize(QSize(24, 24));
        setPopupMode(QToolButton::InstantPopup);
    }
};

struct TypeLabel
{
    int type;
    const char *menu;
};

// The labels are only marked for translation here and translated when the menu is built.
// CompositeTest has no entry, so with that type no syntax is checked.
const TypeLabel kMenuLabels[] = {
    {QZORCodeEditor::None, QT_TRANSLATE_NOOP("QZORCodeEditor", "None")},
    {QZORCodeEditor::ZORExpression, QT_TRANSLATE_NOOP("QZORCodeEditor", "ZOR")},
    {QZORCodeEditor::HTML, QT_TRANSLATE_NOOP("QZORCodeEditor", "HTML")},
    {QZORCodeEditor::Python, QT_TRANSLATE_NOOP("QZORCodeEditor", "Python")},
    {QZORCodeEditor::SQL, QT_TRANSLATE_NOOP("QZORCodeEditor", "SQL")},
    {QZORCodeEditor::TCL, QT_TRANSLATE_NOOP("QZORCodeEditor", "Tcl")},
    {QZORCodeEditor::Java, QT_TRANSLATE_NOOP("QZORCodeEditor", "Java")},
    {QZORCodeEditor::JavaScript, QT_TRANSLATE_NOOP("QZORCodeEditor", "Javascript")},
    {QZORCodeEditor::XML, QT_TRANSLATE_NOOP("QZORCodeEditor", "XML")},
    {QZORCodeEditor::R, QT_TRANSLATE_NOOP("QZORCodeEditor", "R")},
    {QZORCodeEditor::JSON, QT_TRANSLATE_NOOP("QZORCodeEditor", "JSON")},
};

} // namespace

const QString QZORCodeEditor::kSettingsPrefix = QStringLiteral("CodeEditor");

// The order matters: the settings, the font and the lexer exist before setupUi, setupUi makes the
// side panel that the later connections use, and setContentsType comes last because it needs all
// of them. It is told not to save the font, which would overwrite the user's stored one with a
// start value.
QZORCodeEditor::QZORCodeEditor(ContentsType type, QWidget *parent) : QWidget(parent), contentsType_(type)
{
    editor_ = new QZORScintilla(this);
    setFocusProxy(editor_);
    settings_ = QZORSettingsMgr::getZORSettings(nullptr);
    settings_->beginGroup(QStringLiteral("GUI"));
    font_ = editor_->font();
    lexer_ = new QZORLexerWrapper(this);
    // The notices before a change let the character count follow it: the removed text can
    // only be counted while it is still there.
    editor_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                           editor_->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK)
                               | QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
    connect(editor_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                noteModification(position, type, length);
            });
    connect(editor_, &QsciScintilla::textChanged, this, &QZORCodeEditor::onTextChanged);

    setupUi();

    editor_->setIndentationsUseTabs(
        !QZORSettingsMgr::GetSettingBool(QStringLiteral("Replace Spaces With Tabs"), true, ZORStatValType(2)));
    const int spaces =
        QZORSettingsMgr::GetSettingInt(QStringLiteral("Space Count When Replace Tabs"), 4, ZORStatValType(1));
    editor_->setTabWidth(spaces);
    editor_->setIndentationWidth(spaces);

    connect(editor_, &QsciScintilla::linesChanged, this, &QZORCodeEditor::onLinesChanged);
    connect(accordion_, &QZORAccordion::insertRequested, editor_, qOverload<QString, int, int>(&QZORScintilla::insert));
    connect(accordion_, &QZORAccordion::showControlCharacters, this, [this](bool show) { setShowTabsAndSpaces(show); });
    setContentsType(type, false);
}

QZORCodeEditor::~QZORCodeEditor()
{
    delete settings_;
}

void QZORCodeEditor::setupUi()
{
    setMinimumHeight(200);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(editor_);
    accordion_ = new QZORAccordion(this);
    accordion_->setObjectName(QStringLiteral("CodeEditAccordion"));
    // Index 0 puts the panel left of the text, which moves to index 1 and takes the stretch, so
    // widening the editor widens the text. The panel stays hidden until it gets an item or is
    // asked for.
    splitter_->insertWidget(0, accordion_);
    splitter_->setStretchFactor(1, 1);
    accordion_->hide();
    editor_->setAutoIndent(true);
    editor_->setEolMode(QsciScintilla::EolUnix);
    editor_->setUtf8(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    font_.setPointSize(8);
    editor_->setMarginLineNumbers(1, true);
    updateLineNumbersMarginWidth();
}

// For script types except R the line ends are converted in the document itself, not in the
// returned string, so text pasted with CR LF comes out with LF. The other types return the text as
// it stands.
QString QZORCodeEditor::text()
{
    if (isScriptType(contentsType_) && contentsType_ != R)
        editor_->convertEols(QsciScintilla::EolUnix);
    return editor_->text();
}

// A lone tab or line end would look like an empty editor, so invisible characters are switched on
// for it. Text equal to the current one is not set again, which leaves the cursor and the undo
// history alone.
void QZORCodeEditor::setText(const QString &text)
{
    if (text == QStringLiteral("\t") || text == QStringLiteral("\n") || text == QStringLiteral("\r")) {
        editor_->setWhitespaceVisibility(QsciScintilla::WsVisible);
        editor_->setEolVisibility(true);
        if (invisibleCharactersAction_)
            invisibleCharactersAction_->setChecked(true);
    }
    if (text != editor_->text())
        editor_->setText(text);
}

void QZORCodeEditor::replaceText(const QString &text)
{
    editor_->clear();
    editor_->insert(text);
}

bool QZORCodeEditor::readOnly() const
{
    return editor_->isReadOnly();
}

void QZORCodeEditor::setReadOnly(bool readOnly)
{
    editor_->setReadOnly(readOnly);
}

// Shared by the callers that pick a font; it stores nothing in the settings. The style number -1
// means every style of the lexer, and the margin is measured again because its width comes from
// font_.
void QZORCodeEditor::applyFont(const QFont &font)
{
    font_ = font;
    lexer_->setDefaultFont(font_);
    lexer_->setFont(font_, -1);
    updateLineNumbersMarginWidth();
}

void QZORCodeEditor::setFont(const QFont &font)
{
    applyFont(font);
}

// The font comes from the type's own key if there is one; otherwise script types get kScriptFont
// and the others the shared CodeEditorFont value or, failing that, the application font. JSON
// without a stored font is thus shown in the fixed-pitch one, and once a font is stored for JSON,
// in that.
void QZORCodeEditor::setContentsType(ContentsType type, bool saveFont)
{
    const auto settings = guiSettings();
    // Must happen while contentsType_ still holds the old type, or the old type's font would be
    // stored for the new one.
    if (saveFont)
        settings->setValue(kFontKey + QString::number(contentsType_), font_.toString());
    contentsType_ = type;
    editor_->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    lexer_->setContentsType(type);

    const QString ownKey = kFontKey + QString::number(type);
    QString fontString = settings->value(kFontKey, QFont().toString()).toString();
    const bool ownFont = settings->contains(ownKey);
    if (ownFont)
        fontString = settings->value(ownKey).toString();
    if (type == ZORExpression || type == CompositeTest)
        editor_->setBraceMatching(QsciScintilla::NoBraceMatch);
    else if (isScriptType(type) && !ownFont)
        fontString = QString::fromLatin1(kScriptFont);

    // The same lexer object serves all types, so it is taken off and installed again to make the
    // editor pick up the new language's styles.
    editor_->setLexer(nullptr);
    editor_->setLexer(lexer_);
    QFont parsed;
    if (parsed.fromString(fontString))
        applyFont(parsed);
    editor_->recolor(0, -1);
    if (syntaxButton_ && syntaxButton_->menu())
        updateMenu(syntaxButton_->menu());
    applyMarginColours();
}

// Theme values are optional: a missing or invalid colour leaves the margin as it was. Giving the
// fold margin the same colour twice turns its two-colour pattern into a plain area.
void QZORCodeEditor::applyMarginColours()
{
    editor_->setMarginsForegroundColor(palette().color(QPalette::WindowText));
    QZORThemeSettings *theme = QZORThemeSettings::instance();
    if (theme->hasThemeValue(QStringLiteral("CodeEditor/LineNumberMarginColor"))) {
        const QColor margin = toQColor(theme->themeValue(QStringLiteral("CodeEditor/LineNumberMarginColor")));
        if (margin.isValid())
            editor_->setMarginsBackgroundColor(margin);
    }
    if (theme->hasThemeValue(QStringLiteral("CodeEditor/MatchBraceMarginColor"))) {
        const QColor fold = toQColor(theme->themeValue(QStringLiteral("CodeEditor/MatchBraceMarginColor")));
        if (fold.isValid())
            editor_->setFoldMarginColors(fold, fold);
    }
}

void QZORCodeEditor::applyThemeColours()
{
    // The lexers took their paper from the palette, and their text colours from the theme's
    // maps, when they were installed: a theme switched at run time gives every style its
    // colours again. Installing the lexer again would restyle the whole text (a second for
    // 10 MB); the styles' colours alone leave the text's styling as it is.
    // This widget's palette, not the text area's: a palette change reaches the children after
    // their parent.
    const QPalette::ColorGroup group = editor_->isEnabled() ? QPalette::Active : QPalette::Disabled;
    lexer_->setDefaultColoursOfEveryLexer(palette().color(group, QPalette::Text),
                                          palette().color(group, QPalette::Base));
    const QsciLexer *lexer = lexer_;
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, QsciScintillaBase::STYLE_DEFAULT,
                           lexer->defaultColor());
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT,
                           lexer->defaultPaper());
    // An empty description marks a style number the current lexer does not use. STYLE_DEFAULT is
    // skipped because it was set above from the lexer's defaults.
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
        if (style == QsciScintillaBase::STYLE_DEFAULT || lexer_->description(style).isEmpty())
            continue;
        editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style, lexer_->color(style));
        editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, style, lexer_->paper(style));
    }
    applyMarginColours();
}

// Such events can arrive while the constructor is still at work, so nothing is recoloured before
// both the text area and the lexer exist.
void QZORCodeEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) && editor_ && lexer_)
        applyThemeColours();
}

void QZORCodeEditor::addAccordionItem(QZORAccordionItem *item)
{
    accordion_->addItem(item);
    accordion_->show();
    if (sidePanelAction_) {
        sidePanelAction_->setVisible(true);
        sidePanelAction_->setChecked(true);
    }
}

QList<QPair<QString, QString>> QZORCodeEditor::getAccordionHelpContexts() const
{
    return accordion_->getItemHelpContexts();
}

// Serves both as the menu entry's slot and as a direct call. The entry is made visible even when
// the panel is hidden, so the user can bring the panel back; the comparison stops the round trip
// from the check mark back into this method.
void QZORCodeEditor::setAccordionVisible(bool visible)
{
    accordion_->setVisible(visible);
    if (sidePanelAction_) {
        sidePanelAction_->setVisible(true);
        if (sidePanelAction_->isChecked() != visible)
            sidePanelAction_->setChecked(visible);
    }
}

void QZORCodeEditor::setTrimWhitespace(bool on)
{
    editor_->setTrimWhitespace(on);
}

// Set it before populateMenu or populateToolbar, which load the options through loadSettings;
// without the flag that leaves them alone.
void QZORCodeEditor::setRememberTogglableActionStates(bool remember)
{
    rememberStates_ = remember;
}

// The prefix is the character whose code is the type's number, so a type numbered 65 would store
// its wrap option as "ACodeEditor/WordWrap". Renumbering the enum would cut stored options off
// from their types.
QString QZORCodeEditor::optionKey(const QString &name) const
{
    return QString(QChar(ushort(contentsType_))) + name;
}

void QZORCodeEditor::writeOption(const QString &name, bool value)
{
    if (rememberStates_)
        settings_->setValue(optionKey(name), value);
}

bool QZORCodeEditor::readOption(QSettings &settings, const QString &name, bool defaultValue) const
{
    return settings.value(optionKey(name), defaultValue).toBool();
}

void QZORCodeEditor::setLineNumbersVisible(bool visible, bool saveSetting)
{
    editor_->setMarginLineNumbers(1, visible);
    updateLineNumbersMarginWidth();
    if (saveSetting)
        writeOption(kLineNumbers, editor_->marginLineNumbers(1));
}

// Margin 2 carries the fold marks. Clearing the folds unfolds the whole text; otherwise lines
// folded away would stay hidden with no mark left to open them. The option is stored under the
// brace match name.
void QZORCodeEditor::setFoldsVisible(bool visible, bool saveSetting)
{
    if (visible) {
        editor_->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    } else {
        editor_->setFolding(QsciScintilla::NoFoldStyle, 2);
        editor_->clearFolds();
    }
    if (saveSetting)
        writeOption(kBraceMatch, editor_->folding() != QsciScintilla::NoFoldStyle);
}

// Changing the action's check mark calls this method again through userSetShowTabsAndSpaces; the
// second call finds the action already in that state and ends there.
void QZORCodeEditor::setShowTabsAndSpaces(bool visible, bool saveSetting)
{
    editor_->setWhitespaceVisibility(visible ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    editor_->setEolVisibility(visible);
    if (invisibleCharactersAction_)
        invisibleCharactersAction_->setChecked(visible);
    if (saveSetting)
        writeOption(kInvisibles, editor_->eolVisibility());
}

void QZORCodeEditor::setWordWrap(bool wordWrap, bool saveSetting)
{
    editor_->setWrapMode(wordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    if (saveSetting)
        writeOption(kWordWrap, editor_->wrapMode() != QsciScintilla::WrapNone);
}

void QZORCodeEditor::userSetLineNumbersVisible(bool visible)
{
    setLineNumbersVisible(visible, true);
}

void QZORCodeEditor::userSetFoldsVisible(bool visible)
{
    setFoldsVisible(visible, true);
}

void QZORCodeEditor::userSetShowTabsAndSpaces(bool visible)
{
    setShowTabsAndSpaces(visible, true);
}

void QZORCodeEditor::userSetWordWrap(bool wordWrap)
{
    setWordWrap(wordWrap, true);
}

// Without remembered states only the panel layout is restored. The options otherwise go straight
// to the text area, since values just read need no writing back. Line numbers default to on for
// script types, so HTML with nothing stored shows them.
void QZORCodeEditor::loadSettings()
{
    const auto settings = guiSettings();
    splitter_->restoreState(settings->value(kSettingsPrefix + QStringLiteral("SplitterState")).toByteArray());
    accordion_->loadState();
    if (!rememberStates_)
        return;
    const bool lineNumbers = readOption(*settings, kLineNumbers, isScriptType(contentsType_));
    editor_->setMarginLineNumbers(1, lineNumbers);
    updateLineNumbersMarginWidth();
    if (readOption(*settings, kBraceMatch, false)) {
        editor_->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    } else {
        editor_->setFolding(QsciScintilla::NoFoldStyle, 2);
        editor_->clearFolds();
    }
    const bool invisibles = readOption(*settings, kInvisibles, false);
    editor_->setWhitespaceVisibility(invisibles ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    editor_->setEolVisibility(invisibles);
    if (invisibleCharactersAction_)
        invisibleCharactersAction_->setChecked(invisibles);
    editor_->setWrapMode(readOption(*settings, kWordWrap, false) ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

void QZORCodeEditor::saveSettings()
{
    // With the side panel switched off the splitter shows the text alone: its state then says
    // nothing about the panel's width and is not kept.
    if (!sidePanelAction_ || sidePanelAction_->isChecked())
        settings_->setValue(kSettingsPrefix + QStringLiteral("SplitterState"), splitter_->saveState());
    accordion_->saveState();
}

// The state is set before the slot is connected, so building a menu neither runs the slot nor
// writes a setting. The owner deletes the action.
QAction *QZORCodeEditor::addToggle(QWidget *owner, const QString &text, bool checked,
                                   void (QZORCodeEditor::*slot)(bool))
{
    auto *action = new QAction(text, owner);
    action->setCheckable(true);
    action->setChecked(checked);
    connect(action, &QAction::toggled, this, slot);
    return action;
}

// Settings are loaded first because the check marks below are read from the text area. Replace is
// decided here once, so a later setReadOnly does not add or remove it.
void QZORCodeEditor::populateMenu(QMenu *menu, bool showSyntax)
{
    loadSettings();
    menu->setSeparatorsCollapsible(true);
    if (showSyntax) {
        menu->addSeparator();
        menu->addMenu(createSyntaxMenu(menu));
    }
    menu->addAction(tr("Select &Font..."), this, &QZORCodeEditor::changeFont);
    menu->addSeparator();
    auto *find = new QZORFindAction(menu);
    connect(find, &QAction::triggered, editor_, &QZORScintilla::onShowFindDialog);
    menu->addAction(find);
    auto *findNext = new QZORFindNextAction(menu);
    connect(findNext, &QAction::triggered, editor_, qOverload<>(&QZORScintilla::onFindNext));
    menu->addAction(findNext);
    if (!editor_->isReadOnly()) {
        auto *replace = new QZORReplaceAction(menu);
        connect(replace, &QAction::triggered, editor_, &QZORScintilla::onShowReplaceDialog);
        menu->addAction(replace);
    }
    menu->addSeparator();
    // An empty panel gets a hidden, unchecked entry; addAccordionItem shows and checks it later.
    const bool hasItems = accordion_->count() > 0;
    sidePanelAction_ = addToggle(menu, tr("Show Attributes/Functions"), hasItems, &QZORCodeEditor::setAccordionVisible);
    sidePanelAction_->setVisible(hasItems);
    menu->addAction(sidePanelAction_);
    menu->addAction(addToggle(menu, tr("Show &Line Numbers"), editor_->marginLineNumbers(1),
                              &QZORCodeEditor::userSetLineNumbersVisible));
    if (showSyntax)
        menu->addAction(addToggle(menu, tr("Show &Brace Matching"), editor_->folding() != QsciScintilla::NoFoldStyle,
                                  &QZORCodeEditor::userSetFoldsVisible));
    invisibleCharactersAction_ =
        addToggle(menu, tr("Show Spaces/&Tabs"), editor_->eolVisibility(), &QZORCodeEditor::userSetShowTabsAndSpaces);
    menu->addAction(invisibleCharactersAction_);
    menu->addAction(addToggle(menu, tr("&Word Wrap"), editor_->wrapMode() != QsciScintilla::WrapNone,
                              &QZORCodeEditor::userSetWordWrap));
}

// The parent must not have a layout yet, as this installs one. No side panel toggle is made here.
void QZORCodeEditor::populateToolbar(QWidget *parent, bool showSyntax)
{
    loadSettings();
    auto *layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](QAction *action) {
        auto *button = new QZORCodeEditToolButton(parent);
        button->setDefaultAction(action);
        layout->addWidget(button);
        return button;
    };
    if (showSyntax) {
        syntaxButton_ = new QZORCodeEditToolButton(parent);
        syntaxButton_->setMenu(createSyntaxMenu(syntaxButton_));
        syntaxButton_->setIcon(QZORThemedIcon(QStringLiteral(":/images/syntax_highlight_gs.png")));
        syntaxButton_->setToolTip(tr("Syntax Highlighting"));
        layout->addWidget(syntaxButton_);
    }
    auto toggle = [&](const char *icon, const QString &tip, bool checked, void (QZORCodeEditor::*slot)(bool)) {
        QAction *action = addToggle(parent, tip, checked, slot);
        action->setIcon(QZORThemedIcon(QString::fromLatin1(icon)));
        action->setToolTip(tip);
        addButton(action);
        return action;
    };
    toggle(":/images/insert_number_list.png", tr("Show line numbers"), editor_->marginLineNumbers(1),
           &QZORCodeEditor::userSetLineNumbersVisible);
    toggle(":/images/brace_match.png", tr("Show brace matching"), editor_->folding() != QsciScintilla::NoFoldStyle,
           &QZORCodeEditor::userSetFoldsVisible);
    invisibleCharactersAction_ =
        toggle(":/images/show_invisible.png", tr("Show invisible characters like tab, spaces, new line etc"),
               editor_->eolVisibility(), &QZORCodeEditor::userSetShowTabsAndSpaces);
    toggle(":/images/wordwrap.png", tr("Word wrap"), editor_->wrapMode() != QsciScintilla::WrapNone,
           &QZORCodeEditor::userSetWordWrap);
    QZORAddSeparator(layout);
    auto *find = new QZORFindAction(parent);
    find->setIcon(QZORThemedIcon(QStringLiteral(":/images/find.png")));
    connect(find, &QAction::triggered, editor_, &QZORScintilla::onShowFindDialog);
    addButton(find);
    auto *findNext = new QZORFindNextAction(parent);
    findNext->setIcon(QZORThemedIcon(QStringLiteral(":/images/findagain.png")));
    connect(findNext, &QAction::triggered, editor_, qOverload<>(&QZORScintilla::onFindNext));
    addButton(findNext);
    if (!editor_->isReadOnly()) {
        auto *replace = new QZORReplaceAction(parent);
        connect(replace, &QAction::triggered, editor_, &QZORScintilla::onShowReplaceDialog);
        addButton(replace);
    }
}

// Each action carries its content type as data, which changeSyntaxHighlight reads back. The menu's
// triggered signal comes from activating an entry, not from setChecked, so the check marks set
// here and in updateMenu start no type change.
QMenu *QZORCodeEditor::createSyntaxMenu(QWidget *parent)
{
    auto *menu = new QMenu(tr("&Syntax Highlighting"), parent);
    menu->setObjectName(QStringLiteral("SyntaxMenu"));
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const TypeLabel &label : kMenuLabels) {
        QAction *action = menu->addAction(tr(label.menu));
        action->setCheckable(true);
        action->setData(label.type);
        action->setChecked(label.type == contentsType_);
        group->addAction(action);
    }
    connect(menu, &QMenu::triggered, this, &QZORCodeEditor::changeSyntaxHighlight);
    return menu;
}

void QZORCodeEditor::updateMenu(QMenu *menu) const
{
    for (QAction *action : menu->findChildren<QAction *>()) {
        // Actions without data, such as the menu's own, have to be passed over: their data
        // converts to 0 and could match a type numbered 0. The exclusive group clears the previous
        // check mark.
        if (action->data().isValid() && action->data().toInt() == contentsType_) {
            action->setChecked(true);
            return;
        }
    }
}

void QZORCodeEditor::changeSyntaxHighlight(QAction *act)
{
    setContentsType(ContentsType(act->data().toInt()), true);
}

void QZORCodeEditor::changeFont()
{
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, font_, this, QString());
    if (accepted)
        applyFont(chosen);
    // Stored under the type's own key, which setContentsType prefers to the shared font and to the
    // script default.
    settings_->setValue(kFontKey + QString::number(contentsType_), font_.toString());
}

// Wide enough for the highest line number plus 6 pixels: 120 lines give the width of "120" in
// font_ and 6 more. Switched off, the margin has width 0.
void QZORCodeEditor::updateLineNumbersMarginWidth()
{
    if (!editor_->marginLineNumbers(1)) {
        editor_->setMarginWidth(1, 0);
        return;
    }
    const QFontMetrics metrics(font_);
    editor_->setMarginWidth(1, metrics.horizontalAdvance(QString::number(editor_->lines())) + 6);
}

// Measures the margin again only when the number of digits changes: going from 9 to 10 lines does
// so, from 10 to 99 does not.
void QZORCodeEditor::onLinesChanged()
{
    const int lines = editor_->lines();
    const int digits = lines < 1 ? 0 : QString::number(lines).size();
    if (digits != lineDigits_) {
        lineDigits_ = digits;
        updateLineNumbersMarginWidth();
    }
}

// Keeps characters_ and countedBytes_ in step with the text without reading all of it. Positions
// and lengths are bytes of UTF-8: deleting a precomposed "é" takes 1 from the characters and 2
// from the bytes.
void QZORCodeEditor::noteModification(int position, int type, int length)
{
    if (type & QsciScintillaBase::SC_MOD_BEFOREDELETE) {
        // A deletion while an insertion is still uncounted makes the sum unreliable; a negative
        // byte count never equals the document's length and so forces a full count in
        // characterCount.
        if (pendingInsertAt_ >= 0)
            countedBytes_ = -1;
        characters_ -= editor_->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, position, position + length);
        countedBytes_ -= length;
    }
    if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
        // Each insertion is followed by its change notice, where the text is counted in place;
        // a second one before that means a sequence this count does not follow.
        if (pendingInsertAt_ >= 0)
            countedBytes_ = -1;
        pendingInsertAt_ = position;
        pendingInsertBytes_ = length;
    }
}

// Finishes the count of the last insertion, whose text is now in place, then uses the byte sum as
// a check: if it equals the document's length the running count is returned, otherwise the whole
// text is counted. Inserting a two-byte character into 10 counted bytes expects a length of 12;
// another length leads to the full count.
int QZORCodeEditor::characterCount()
{
    if (pendingInsertAt_ >= 0) {
        characters_ += editor_->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, pendingInsertAt_,
                                              pendingInsertAt_ + pendingInsertBytes_);
        // A negative value marks the count as lost and must stay negative; adding the bytes could
        // bring it up to a matching length by chance.
        if (countedBytes_ >= 0)
            countedBytes_ += pendingInsertBytes_;
        pendingInsertAt_ = -1;
    }
    const qint64 bytes = editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (bytes != countedBytes_) {
        characters_ = editor_->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, 0, bytes);
        countedBytes_ = bytes;
    }
    return int(characters_);
}

// The side panel is told characters, not bytes. Asking for the count here settles the pending
// insertion before the next one is announced.
void QZORCodeEditor::onTextChanged()
{
    Q_EMIT textChanged();
    accordion_->textLengthChanged(characterCount());
    editor_->updateUi();
}

// Room for 100 letters: if an "a" is 7 pixels wide in font_, the hint is 700 wide.
QSize QZORCodeEditor::sizeHint() const
{
    return QSize(100 * QFontMetrics(font_).horizontalAdvance(QLatin1Char('a')), QWidget::sizeHint().height());
}

// Gets the keys a child leaves unhandled. Escape moves the focus on and goes no further, so an
// enclosing dialog does not take it as a cancel. Shift turns Tab into Backtab, hence the separate
// key for going back.
void QZORCodeEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        focusNextChild();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Tab) {
            focusNextChild();
            return;
        }
        if (event->key() == Qt::Key_Backtab) {
            focusPreviousChild();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void QZORCodeEditor::hideEvent(QHideEvent *event)
{
    saveSettings();
    QWidget::hideEvent(event);
}

// The search is case-sensitive and the first hit wins, so the order counts: JAVASCRIPT contains
// JAVA and is tested before it. HTML maps to the XML type, and a string without a known word to
// ZORExpression.
QZORCodeEditor::ContentsType QZORCodeEditor::stringToContentType(const QString &type)
{
    auto has = [&type](const char *word) { return type.contains(QLatin1String(word)); };
    if (has("PYTHON"))
        return Python;
    if (has("SQL"))
        return SQL;
    if (has("TCL"))
        return TCL;
    if (has("JAVASCRIPT") || has("WEBSOCKET"))
        return JavaScript;
    if (has("JAVA"))
        return Java;
    if (has("XML") || has("HTML") || has("XQUERY"))
        return XML;
    if (has("PCE") || has("RASTER"))
        return ZORExpression;
    if (has("RSTATS"))
        return R;
    if (has("JSON"))
        return JSON;
    return ZORExpression;
}

// Types without a case, among them HTML, XML and ZORExpression, are shown as Text.
QString QZORCodeEditor::contentTypeToDisplayString(ContentsType type)
{
    switch (type) {
    case Python:
        return tr("Python");
    case SQL:
        return tr("SQL");
    case TCL:
        return tr("TCL");
    case Java:
        return tr("Java");
    case JavaScript:
        return tr("Java Script");
    case R:
        return tr("R");
    case JSON:
        return tr("Json");
    default:
        return tr("Text");
    }
}
