#include "editors/code/qzorlexer.h"

#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzorloglevel.h>
#include <qzorres/qzorresourcemanager.h>
#include <qzorres/qzorthemesettings.h>

#include "editors/code/qzorqsciheaders.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

namespace {

using EL = ui::param::model::ExpressionLexer;

// The document's bytes decoded as the editor shows them, with the number of bytes behind
// each character (0 for the second half of a surrogate pair).
void decodeDocument(const char *bytes, int length, QString &text, QByteArray &widths)
{
    text.resize(length);
    widths.resize(length);
    QChar *out = text.data();
    char *w = widths.data();
    int n = 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes);
    int i = 0;
    auto cont = [&](int k) { return i + k < length && (p[i + k] & 0xC0) == 0x80; };
    while (i < length) {
        const uchar b = p[i];
        uint code = 0;
        int size = 1;
        if (b < 0x80) {
            code = b;
        } else if (b >= 0xC2 && b <= 0xDF && cont(1)) {
            code = ((b & 0x1F) << 6) | (p[i + 1] & 0x3F);
            size = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2)) {
            code = ((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF))
                size = 3;
            else
                code = 0xFFFD;
        } else if (b >= 0xF0 && b <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            code = ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            if (code >= 0x10000 && code <= 0x10FFFF)
                size = 4;
            else
                code = 0xFFFD;
        } else {
            code = 0xFFFD;
        }
        if (size == 4) {
            out[n] = QChar::highSurrogate(code);
            w[n++] = 4;
            out[n] = QChar::lowSurrogate(code);
            w[n++] = 0;
        } else {
            out[n] = QChar(ushort(code));
            w[n++] = char(size);
        }
        i += size;
    }
    text.truncate(n);
    widths.truncate(n);
}

QColor errorColour()
{
    return toQColor(QZORThemeSettings::instance()->logPenColor(QZORLogLevel(QZORLogLevel::ERROR)));
}

} // namespace

QZORLexer::QZORLexer(QObject *parent) : QsciLexerCustom(parent) {}

int QZORLexer::braceStyle() const
{
    return EL::Bracket;
}

QColor QZORLexer::color(int style) const
{
    QColor colour;
    if (styleColor(StyleType(style), colour))
        return colour;
    return QsciLexer::color(style);
}

QString QZORLexer::description(int style) const
{
    switch (style) {
    case EL::Default:
        return QStringLiteral("Default");
    case EL::Function:
        return QStringLiteral("Function");
    case EL::ReplaceParam:
        return QStringLiteral("ReplaceParam");
    case EL::BracketMismatch:
        return QStringLiteral("ZORExpressionLexer::BracketMismatch");
    case EL::PublishedParam:
        return QStringLiteral("PublishedParam");
    case EL::AttributeName:
        return QStringLiteral("AttributeName");
    case EL::AtSign:
        return QStringLiteral("AtSign");
    case EL::OpenParen:
        return QStringLiteral("OpenParen");
    case EL::CloseParen:
        return QStringLiteral("CloseParen");
    case EL::StartPublishedParameter:
        return QStringLiteral("StartPublishedParameter");
    case EL::EndPublishedParameter:
        return QStringLiteral("EndPublishedParameter");
    case EL::InvalidAttribute:
        return QStringLiteral("InvalidAttribute");
    case EL::InvalidGlobalParameter:
        return QStringLiteral("InvalidGlobalParameter");
    case EL::Conjunction:
        return QStringLiteral("Conjunction");
    case EL::Negate:
        return QStringLiteral("Negate");
    case EL::TestNumber:
        return QStringLiteral("TestNumber");
    case EL::InvalidCharacter:
        return QStringLiteral("InvalidCharacter");
    case EL::Bracket:
        return QStringLiteral("Bracket");
    default:
        return QString();
    }
}

QFont QZORLexer::font(int style) const
{
    return QsciLexer::font(style);
}

void QZORLexer::refreshProperties()
{
    Q_EMIT propertyChanged("line.margin.visible", "1");
    Q_EMIT propertyChanged("line.margin.width", "3+");
}

void QZORLexer::setFont(const QFont &font, int style)
{
    QsciLexer::setFont(font, style);
    if (style != -1)
        return;
    for (int s = EL::Default; s <= EL::Bracket; ++s) {
        if (s != 11)
            QsciLexer::setFont(font, s);
    }
    QFont bold(font);
    bold.setBold(true);
    QsciLexer::setFont(bold, EL::BracketMismatch);
}

void QZORLexer::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    const int length = int(ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    // A document up to this size is restyled whole, so brackets match across lines. A larger
    // one is styled by the lines the editor asks for, so that an edit costs what is on screen
    // rather than the whole document.
    constexpr int kWholeDocumentBytes = 1024 * 1024;
    int from = 0;
    int to = length;
    int wanted = length;
    const auto *bytes = reinterpret_cast<const char *>(ed->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    if (length > kWholeDocumentBytes) {
        from = int(
            ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                              ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, qBound(0, start, length))));
        const long last = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, qBound(from, end, length));
        to = int(qMin(long(length), ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, last + 1)));
        if (to <= from)
            to = length;
        // The editor asks from the start of the line, and a line may be the whole document.
        // A line longer than one pass is styled in chunks at fixed offsets from its start: from
        // the chunk that holds the first position whose style is out of date (an edit marks
        // the styles out of date from its position on), at most kPassBytes at a time; the
        // editor asks for the rest on its next paint. Parts that run over a chunk's edge are cut
        // there. Shorter lines before such a line are styled up to it.
        constexpr int kChunkBytes = 64 * 1024;
        constexpr int kPassBytes = 4 * kChunkBytes;
        wanted = to;
        if (to - from > kPassBytes) {
            auto lineEnd = [ed, length](long line) {
                return int(qMin(long(length), ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1)));
            };
            const int stale = qBound(from, int(ed->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED)), to);
            long line = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, stale);
            const int lineStart = int(ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
            const int staleLineEnd = lineEnd(line);
            if (staleLineEnd - lineStart > kPassBytes) {
                from = lineStart + (stale - lineStart) / kChunkBytes * kChunkBytes;
                to = qMin(staleLineEnd, from + kPassBytes);
                // Chunk edges fall between characters, never inside one.
                while (from > lineStart && (uchar(bytes[from]) & 0xC0) == 0x80)
                    --from;
                while (to < staleLineEnd && (uchar(bytes[to]) & 0xC0) == 0x80)
                    ++to;
            } else {
                for (int at = staleLineEnd; at < to;) {
                    const int next = lineEnd(++line);
                    if (next - at > kPassBytes) {
                        to = at;
                        break;
                    }
                    at = next;
                }
            }
        }
    }
    QString text;
    QByteArray widths;
    decodeDocument(bytes + from, to - from, text, widths);

    const int size = text.size();
    charStyles_ = QByteArray(size, char(EL::Default));
    for (const StringPart &part : parseParts(text))
        styleCharacters(part.start, part.length, part.style);
    postStyleText(text);

    QByteArray styles(to - from, char(EL::Default));
    char *out = styles.data();
    const char *in = charStyles_.constData();
    const char *w = widths.constData();
    int b = 0;
    for (int c = 0; c < size; ++c) {
        for (int k = 0; k < w[c]; ++k)
            out[b++] = in[c];
    }
    charStyles_.clear();
    startStyling(from);
    ed->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, to - from, styles.constData());
    if (to < wanted)
        continueStyling(wanted);
}

void QZORLexer::continueStyling(int to)
{
    // The rest of a pass cut short is styled a pass per turn of the event loop, so that a long
    // line is styled to its end without waiting for paints; a line laid out with styles from
    // one pass and none after it draws slowly.
    continueTo_ = qMax(continueTo_, to);
    if (continuing_)
        return;
    continuing_ = true;
    QTimer::singleShot(0, this, [this] {
        continuing_ = false;
        const int to = continueTo_;
        continueTo_ = 0;
        QsciScintilla *ed = editor();
        if (!ed)
            return;
        const long length = ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const long styled = ed->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        if (styled < qMin(long(to), length))
            ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, styled, qMin(long(to), length));
    });
}

void QZORLexer::postStyleText(const QString &) {}

void QZORLexer::styleCharacters(int start, int length, int style)
{
    const int size = charStyles_.size();
    if (start < 0 || length <= 0 || start >= size)
        return;
    const int end = length > size - start ? size : start + length;
    char *s = charStyles_.data();
    for (int i = start; i < end; ++i)
        s[i] = char(style);
}

bool QZORLexer::styleColor(StyleType style, QColor &colour)
{
    switch (style) {
    case EL::Function:
    case EL::AtSign:
    case EL::Conjunction:
    case EL::Negate:
        colour = adjustFontColor(QColor(QStringLiteral("#000080")));
        break;
    case EL::ReplaceParam:
    case EL::BracketMismatch:
    case EL::InvalidAttribute:
    case EL::InvalidGlobalParameter:
    case EL::InvalidCharacter:
        colour = errorColour();
        break;
    case EL::PublishedParam:
        colour = adjustFontColor(QColor(170, 0, 255));
        break;
    case EL::AttributeName:
        colour = adjustFontColor(QColor(QStringLiteral("#808000")));
        break;
    case EL::TestNumber:
        colour = QApplication::palette().color(QPalette::PlaceholderText);
        break;
    default:
        break;
    }
    return colour.isValid();
}

QColor QZORLexer::adjustColor(const QString &mapName, const QColor &colour)
{
    if (!QZORResourceManager::darkMode() || !colour.isValid())
        return colour;
    const QString key = mapName + QLatin1Char('/') + colour.name().mid(1);
    const QZORThemeSettings *theme = QZORThemeSettings::instance();
    if (!theme->hasThemeValue(key))
        return colour;
    const QColor mapped = toQColor(theme->themeValue(key));
    return mapped.isValid() ? mapped : colour;
}

QColor QZORLexer::adjustFontColor(const QColor &colour)
{
    return adjustColor(QStringLiteral("CodeEditorTextColorMap"), colour);
}

QColor QZORLexer::adjustPaperColor(const QColor &colour)
{
    return adjustColor(QStringLiteral("CodeEditorPaperColorMap"), colour);
}
