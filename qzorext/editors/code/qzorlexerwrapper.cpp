/*
 * Presents many lexers to the editor as one. getLexerForType makes and caches a real lexer per
 * contents type, contentsType_ picks the current one, and the forwarding overrides ask it, falling
 * back to the wrapper's own QsciLexer base when there is none. Signals travel the other way, from
 * the real lexers through the on...Changed slots to whoever listens to the wrapper. The setters
 * and setEditor act on the type that is current at that moment, so setContentsType has to come
 * before them. Colours are mapped for the theme on the way out, so a colour read back can differ
 * from the one that was set.
 */
#include "editors/code/qzorlexerwrapper.h"

#include "editors/code/qzorlexer.h"
#include "editors/code/qzorlexerzorcompositetest.h"
#include "editors/code/qzorlexerzorexpression.h"

#include "editors/code/qzorqsciheaders.h"

#include <QApplication>
#include <QPalette>

QZORLexerWrapper::QZORLexerWrapper(QWidget *parent) : QsciLexer(parent) {}

// The real lexers are made without a QObject parent, so the wrapper has to delete them itself.
// Null entries, kept for types without a lexer, are harmless to delete.
QZORLexerWrapper::~QZORLexerWrapper()
{
    qDeleteAll(lexers_);
}

// The old lexer is looked up through contentsType_, so it has to be released before the type
// changes. Choosing the current type again also detaches its lexer, which then stays detached
// until the editor installs the wrapper again.
void QZORLexerWrapper::setContentsType(QZORCodeEditor::ContentsType type)
{
    // The editor re-installs the wrapper after this, and uninstalling it reaches only the new
    // type's lexer: the old one must let go of the editor here, or it would go on styling.
    if (QsciLexer *old = current(); old && old->editor())
        old->setEditor(nullptr);
    // clear() leaves a null array, which is what wordCharacters() tests before it builds the
    // buffer for the new type. Pointers it handed out for the old type end here.
    wordCharacters_.clear();
    contentsType_ = type;
    getLexerForType(type);
}

// Does not change the current type, so it can be used to set up a lexer before its type is shown.
// A lexer is configured and connected only when it is made; later calls return the same object
// with whatever was set on it since.
QsciLexer *QZORLexerWrapper::getLexerForType(QZORCodeEditor::ContentsType type)
{
    // A missing entry and a stored null both read as null here. For a type without a lexer the
    // rest therefore runs again on each request, with the same result.
    if (QsciLexer *existing = lexers_.value(type))
        return existing;
    QsciLexer *made = nullptr;
    switch (type) {
    case QZORCodeEditor::ZORExpression:
        made = new QZORLexerZORExpression;
        break;
    case QZORCodeEditor::HTML:
        made = new QsciLexerHTML;
        break;
    case QZORCodeEditor::Python:
        made = new QsciLexerPython;
        break;
    case QZORCodeEditor::SQL:
        made = new QsciLexerSQL;
        break;
    case QZORCodeEditor::TCL:
        made = new QsciLexerTCL;
        break;
    case QZORCodeEditor::Java:
        made = new QsciLexerJava;
        break;
    case QZORCodeEditor::JavaScript:
        made = new QsciLexerJavaScript;
        break;
    case QZORCodeEditor::XML:
        made = new QsciLexerXML;
        break;
    // R text is coloured by the Octave lexer, so language() and keywords() also give that lexer's
    // answers for it.
    case QZORCodeEditor::R:
        made = new QsciLexerOctave;
        break;
    case QZORCodeEditor::CompositeTest:
        made = new QZORLexerZORCompositeTest;
        break;
    case QZORCodeEditor::JSON:
        made = new QsciLexerJSON;
        break;
    // None and values without a case end with a null lexer, which sends the forwarding methods to
    // their fallbacks.
    default:
        break;
    }
    lexers_.insert(type, made);
    const QColor base = QApplication::palette().color(QPalette::Base);
    if (made) {
        // The signals are connected once, at creation. The editor knows only the wrapper, so a
        // colour or font changed directly on a real lexer would not reach it without this relay.
        connect(made, &QsciLexer::colorChanged, this, &QZORLexerWrapper::onColorChanged);
        connect(made, &QsciLexer::eolFillChanged, this, &QZORLexerWrapper::onEolFillChanged);
        connect(made, &QsciLexer::fontChanged, this, &QZORLexerWrapper::onFontChanged);
        connect(made, &QsciLexer::paperChanged, this, &QZORLexerWrapper::onPaperChanged);
        // The editor listens to the wrapper only; without this the stock lexers' own
        // properties (folding, keyword options) would never reach it.
        connect(made, &QsciLexer::propertyChanged, this, &QZORLexerWrapper::onPropertyChanged);
        made->setDefaultPaper(base);
    }
    // The wrapper's own default paper is what defaultPaper(style) falls back to when the current
    // type has no lexer, so it is set for null results too.
    setDefaultPaper(base);
    return made;
}

namespace {

// A lexer keeps each style's colours once it was asked for them: the styles that had the old
// defaults get the new ones, and a style's own colours (a keyword's, an unclosed string's paper)
// stay. The calls are qualified so that the wrapper's own styles are reached, not the ones it
// forwards to.
template <typename Lexer>
void replaceDefaultColours(Lexer *lexer, const QColor &text, const QColor &paper)
{
    // The old defaults are read before they are replaced because the loop compares with them. Text
    // and paper are judged separately: going from black on white to white on black, a style with
    // black text on pink gets white text and keeps its pink paper.
    const QColor oldText = lexer->Lexer::defaultColor();
    const QColor oldPaper = lexer->Lexer::defaultPaper();
    lexer->Lexer::setDefaultColor(text);
    lexer->Lexer::setDefaultPaper(paper);
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
        if (lexer->Lexer::color(style) == oldText)
            lexer->Lexer::setColor(text, style);
        if (lexer->Lexer::paper(style) == oldPaper)
            lexer->Lexer::setPaper(paper, style);
    }
}

} // namespace

// Null entries are skipped. For the wrapper itself the template argument is given as QsciLexer:
// deduced, it would be QZORLexerWrapper, and the qualified calls would land in the overrides that
// forward to the current lexer.
void QZORLexerWrapper::setDefaultColoursOfEveryLexer(const QColor &text, const QColor &paper)
{
    for (QsciLexer *made : qAsConst(lexers_)) {
        if (made)
            replaceDefaultColours(made, text, paper);
    }
    // The wrapper's own styles serve the types without a lexer.
    replaceDefaultColours<QsciLexer>(this, text, paper);
}

// Null when the current type has no lexer; callers have to test it. A plain value() lookup leaves
// the map as it is.
QsciLexer *QZORLexerWrapper::current() const
{
    return lexers_.value(contentsType_);
}

// operator[] adds a null entry when the type is not in the map yet. That does no harm, as
// getLexerForType treats a null entry like a missing one.
QsciLexer *QZORLexerWrapper::currentForSetting()
{
    return lexers_[contentsType_];
}

// QsciLexer leaves language() and description() pure virtual, so these two have a fallback text of
// their own instead of a base call.
const char *QZORLexerWrapper::language() const
{
    const QsciLexer *l = current();
    return l ? l->language() : "ZOR";
}

// The editor uses lexer() and lexerId() to choose the Scintilla lexer that does the styling, so
// both have to come from the same current lexer.
const char *QZORLexerWrapper::lexer() const
{
    const QsciLexer *l = current();
    return l ? l->lexer() : QsciLexer::lexer();
}

int QZORLexerWrapper::lexerId() const
{
    const QsciLexer *l = current();
    return l ? l->lexerId() : QsciLexer::lexerId();
}

const char *QZORLexerWrapper::autoCompletionFillups() const
{
    const QsciLexer *l = current();
    return l ? l->autoCompletionFillups() : QsciLexer::autoCompletionFillups();
}

QStringList QZORLexerWrapper::autoCompletionWordSeparators() const
{
    const QsciLexer *l = current();
    return l ? l->autoCompletionWordSeparators() : QsciLexer::autoCompletionWordSeparators();
}

const char *QZORLexerWrapper::blockEnd(int *style) const
{
    const QsciLexer *l = current();
    return l ? l->blockEnd(style) : QsciLexer::blockEnd(style);
}

int QZORLexerWrapper::blockLookback() const
{
    const QsciLexer *l = current();
    return l ? l->blockLookback() : QsciLexer::blockLookback();
}

const char *QZORLexerWrapper::blockStart(int *style) const
{
    const QsciLexer *l = current();
    return l ? l->blockStart(style) : QsciLexer::blockStart(style);
}

const char *QZORLexerWrapper::blockStartKeyword(int *style) const
{
    const QsciLexer *l = current();
    return l ? l->blockStartKeyword(style) : QsciLexer::blockStartKeyword(style);
}

int QZORLexerWrapper::braceStyle() const
{
    const QsciLexer *l = current();
    return l ? l->braceStyle() : QsciLexer::braceStyle();
}

// SQL is answered before its lexer is asked, so it counts as case-insensitive whatever that lexer
// says.
bool QZORLexerWrapper::caseSensitive() const
{
    if (contentsType_ == QZORCodeEditor::SQL)
        return false;
    const QsciLexer *l = current();
    return l ? l->caseSensitive() : QsciLexer::caseSensitive();
}

// The map is applied to the fallback colour too, so text without a lexer follows the theme as
// well. paper, defaultColor and defaultPaper work the same way.
QColor QZORLexerWrapper::color(int style) const
{
    const QsciLexer *l = current();
    return QZORLexer::adjustFontColor(l ? l->color(style) : QsciLexer::color(style));
}

bool QZORLexerWrapper::eolFill(int style) const
{
    const QsciLexer *l = current();
    return l ? l->eolFill(style) : QsciLexer::eolFill(style);
}

QFont QZORLexerWrapper::font(int style) const
{
    const QsciLexer *l = current();
    return l ? l->font(style) : QsciLexer::font(style);
}

int QZORLexerWrapper::indentationGuideView() const
{
    const QsciLexer *l = current();
    return l ? l->indentationGuideView() : QsciLexer::indentationGuideView();
}

const char *QZORLexerWrapper::keywords(int set) const
{
    const QsciLexer *l = current();
    return l ? l->keywords(set) : QsciLexer::keywords(set);
}

int QZORLexerWrapper::defaultStyle() const
{
    const QsciLexer *l = current();
    return l ? l->defaultStyle() : QsciLexer::defaultStyle();
}

// An empty description marks a style as unused for the editor. The fallback text is the same for
// any number, so none is skipped when there is no lexer.
QString QZORLexerWrapper::description(int style) const
{
    const QsciLexer *l = current();
    return l ? l->description(style) : QStringLiteral("ZOR Extensions");
}

QColor QZORLexerWrapper::paper(int style) const
{
    const QsciLexer *l = current();
    return QZORLexer::adjustPaperColor(l ? l->paper(style) : QsciLexer::paper(style));
}

QColor QZORLexerWrapper::defaultColor(int style) const
{
    const QsciLexer *l = current();
    return QZORLexer::adjustFontColor(l ? l->defaultColor(style) : QsciLexer::defaultColor(style));
}

bool QZORLexerWrapper::defaultEolFill(int style) const
{
    const QsciLexer *l = current();
    return l ? l->defaultEolFill(style) : QsciLexer::defaultEolFill(style);
}

QFont QZORLexerWrapper::defaultFont(int style) const
{
    const QsciLexer *l = current();
    return l ? l->defaultFont(style) : QsciLexer::defaultFont(style);
}

QColor QZORLexerWrapper::defaultPaper(int style) const
{
    const QsciLexer *l = current();
    return QZORLexer::adjustPaperColor(l ? l->defaultPaper(style) : QsciLexer::defaultPaper(style));
}

// The real lexer gets the editor, and the wrapper's own base is then not told of it. QZORLexer
// depends on this: a QsciLexerCustom hooks up to the editor's styling requests in its setEditor.
void QZORLexerWrapper::setEditor(QsciScintilla *editor)
{
    if (QsciLexer *l = currentForSetting())
        l->setEditor(editor);
    else
        QsciLexer::setEditor(editor);
}

void QZORLexerWrapper::refreshProperties()
{
    if (QsciLexer *l = currentForSetting())
        l->refreshProperties();
    else
        QsciLexer::refreshProperties();
}

int QZORLexerWrapper::styleBitsNeeded() const
{
    const QsciLexer *l = current();
    return l ? l->styleBitsNeeded() : QsciLexer::styleBitsNeeded();
}

// Builds the string on first request and returns the buffer from then on. A lexer that names no
// characters of its own gets the fixed set, which is a literal and needs no buffer.
const char *QZORLexerWrapper::wordCharacters() const
{
    if (!wordCharacters_.isNull())
        return wordCharacters_.constData();
    const QsciLexer *l = current();
    const char *own = l ? l->wordCharacters() : nullptr;
    if (!own)
        return "$(@abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    // The result is kept in a member because the caller receives a bare pointer, which a temporary
    // would leave dangling. Repeats do no harm in a character set: the expression lexer's "$(@"
    // becomes "$(@$@(".
    wordCharacters_ = QByteArray(own) + "$@(";
    return wordCharacters_.constData();
}

void QZORLexerWrapper::setAutoIndentStyle(int autoindentstyle)
{
    if (QsciLexer *l = currentForSetting())
        l->setAutoIndentStyle(autoindentstyle);
    else
        QsciLexer::setAutoIndentStyle(autoindentstyle);
}

// Style -1 stands for all styles, here and in the other setters. The change is announced by
// whichever object stores it: the real lexer through onColorChanged, or the wrapper's base
// directly.
void QZORLexerWrapper::setColor(const QColor &c, int style)
{
    if (QsciLexer *l = currentForSetting())
        l->setColor(c, style);
    else
        QsciLexer::setColor(c, style);
}

void QZORLexerWrapper::setEolFill(bool eoffill, int style)
{
    if (QsciLexer *l = currentForSetting())
        l->setEolFill(eoffill, style);
    else
        QsciLexer::setEolFill(eoffill, style);
}

void QZORLexerWrapper::setFont(const QFont &f, int style)
{
    if (QsciLexer *l = currentForSetting())
        l->setFont(f, style);
    else
        QsciLexer::setFont(f, style);
}

void QZORLexerWrapper::setPaper(const QColor &c, int style)
{
    if (QsciLexer *l = currentForSetting())
        l->setPaper(c, style);
    else
        QsciLexer::setPaper(c, style);
}

void QZORLexerWrapper::onColorChanged(const QColor &c, int style)
{
    Q_EMIT colorChanged(c, style);
}

void QZORLexerWrapper::onEolFillChanged(bool eolfilled, int style)
{
    Q_EMIT eolFillChanged(eolfilled, style);
}

void QZORLexerWrapper::onFontChanged(const QFont &f, int style)
{
    Q_EMIT fontChanged(f, style);
}

void QZORLexerWrapper::onPaperChanged(const QColor &c, int style)
{
    Q_EMIT paperChanged(c, style);
}

void QZORLexerWrapper::onPropertyChanged(const char *prop, const char *val)
{
    Q_EMIT propertyChanged(prop, val);
}

// Reading and writing properties stays with the base class. These members are protected in
// QsciLexer, so C++ does not let the wrapper call them on another lexer through a QsciLexer
// pointer.
bool QZORLexerWrapper::readProperties(QSettings &qs, const QString &prefix)
{
    return QsciLexer::readProperties(qs, prefix);
}

bool QZORLexerWrapper::writeProperties(QSettings &qs, const QString &prefix) const
{
    return QsciLexer::writeProperties(qs, prefix);
}
