/*
 * Draws item view cells whose text has several lines with light inline markup. The style paints
 * everything but the text; each line then goes through lineHtml, and the joined HTML is laid out
 * and drawn by a QTextDocument. lineHtml splits a line into kept tags and decoded text, elides the
 * text alone to the width, and walks the pieces again to put the tags back around what is left.
 * Text is decoded for measuring and escaped again on output, so a tag of the model's text reaches
 * the HTML only through keptTag.
 */
#include "editors/richtext/qzorrichtextitemdelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

// A document that never loads anything the markup might name.
class InertDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// One piece of a line: shown text, or a tag we keep (already in its safe form).
struct Piece
{
    bool tag;
    QString text;
};

// QColor::name() gives the #rrggbb form, so "red" and "#f00" both come out as "#ff0000" and the
// caller writes a normalised value instead of the text it matched. An unknown colour gives an
// empty string.
QString safeColour(const QString &value)
{
    const QString v = value.trimmed();
    return QColor::isValidColor(v) ? QColor(v).name() : QString();
}

// The kept tags in their safe form, or an empty string for anything else.
QString keptTag(const QString &tag)
{
    // The patterns are anchored at both ends, so a tag with a further attribute does not match.
    // Results are rebuilt from the captured parts: "< B >" becomes "<b>".
    static const QRegularExpression simple(QStringLiteral("^<\\s*(/?)\\s*(b|i|u)\\s*>$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineBreak(QStringLiteral("^<\\s*br\\s*/?\\s*>$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closing(QStringLiteral("^<\\s*/\\s*(span|font)\\s*>$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression span(
        QStringLiteral("^<\\s*span\\s+style\\s*=\\s*[\"']\\s*color\\s*:\\s*([#a-z0-9]+)\\s*;?\\s*[\"']\\s*>$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression font(QStringLiteral("^<\\s*font\\s+color\\s*=\\s*[\"']?([#a-z0-9]+)[\"']?\\s*>$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = simple.match(tag);
    if (m.hasMatch())
        return QStringLiteral("<%1%2>").arg(m.captured(1), m.captured(2).toLower());
    if (lineBreak.match(tag).hasMatch())
        return QStringLiteral("<br>");
    m = closing.match(tag);
    if (m.hasMatch())
        return QStringLiteral("</%1>").arg(m.captured(1).toLower());
    m = span.match(tag);
    if (!m.hasMatch())
        m = font.match(tag);
    if (m.hasMatch()) {
        const QString colour = safeColour(m.captured(1));
        // A colour unknown to QColor falls through to the empty result, so its tag is shown as
        // text.
        if (!colour.isEmpty())
            return m.regularExpression() == span ? QStringLiteral("<span style=\"color:%1\">").arg(colour)
                                                 : QStringLiteral("<font color=\"%1\">").arg(colour);
    }
    return QString();
}

QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out = text;
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    out.replace(QLatin1String("&nbsp;"), QString(QChar(0xA0)));
    // The ampersand comes last: "&amp;lt;" has to end as the visible text "&lt;", and decoding it
    // first would turn that into "<".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QList<Piece> splitMarkup(const QString &line)
{
    QList<Piece> pieces;
    QString text;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        if (line.at(i) == QLatin1Char('<')) {
            // Tags we keep are short: looking no further than this bounds the work per "<".
            const int within = line.midRef(i, 80).indexOf(QLatin1Char('>'));
            const int close = within < 0 ? -1 : i + within;
            if (close > i) {
                const QString kept = keptTag(line.mid(i, close - i + 1));
                if (!kept.isEmpty()) {
                    // Text is decoded only after the tags were cut out, so an escaped "&lt;b&gt;"
                    // stays text and does not become a tag.
                    if (!text.isEmpty())
                        pieces.append({false, decodeEntities(text)});
                    text.clear();
                    pieces.append({true, kept});
                    i = close + 1;
                    continue;
                }
            }
        }
        // A rejected "<" counts as one character of text and the scan goes on right after it. In
        // "a < b <i>x" the stretch "< b <i>" fails, but "<i>" is still found.
        text += line.at(i++);
    }
    if (!text.isEmpty())
        pieces.append({false, decodeEntities(text)});
    return pieces;
}

} // namespace

QZORRichTextItemDelegate::QZORRichTextItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , fontOptions_(std::make_unique<QHash<int, FontOptions>>())
{}

QZORRichTextItemDelegate::~QZORRichTextItemDelegate() = default;

void QZORRichTextItemDelegate::setFontOptions(int line, FontOptions options)
{
    // Replaces earlier options of that line. No repaint is requested here, so the change shows
    // when the view next paints.
    fontOptions_->insert(line, options);
}

QString QZORRichTextItemDelegate::lineHtml(const QString &line, const QFont &font, int width, Qt::TextElideMode mode,
                                           FontOptions options)
{
    const QList<Piece> pieces = splitMarkup(line);
    QString plain;
    for (const Piece &p : pieces) {
        if (!p.tag)
            plain += p.text;
    }
    // Only this many characters can show in the width; the rest need not be measured.
    const int cap = qMax(16, width) + 16;
    QString measured = plain;
    if (plain.size() > 2 * cap) {
        if (mode == Qt::ElideLeft) {
            measured = plain.right(cap);
        } else if (mode == Qt::ElideMiddle) {
            measured = plain.left(cap) + plain.right(cap);
        } else {
            measured = plain.left(cap);
        }
    }
    // Bold and italic change the character widths, so the line is measured with its own options.
    QFont lineFont(font);
    lineFont.setBold(options & Bold);
    lineFont.setItalic(options & Italic);
    const QString elided = QFontMetrics(lineFont).elidedText(measured, mode, width);
    const int mark = elided.indexOf(QChar(0x2026));
    int head = plain.size();
    int tail = 0;
    bool ellipsis = false;
    // A U+2026 that belongs to a fitting text is no elision, hence the comparison. For "abcdefgh"
    // elided on the right to "abc…", head is 3 and tail is 4 - 3 - 1 = 0; elided in the middle to
    // "ab…gh", both are 2.
    if (mark >= 0 && elided != measured) {
        ellipsis = true;
        head = mark;
        tail = elided.size() - mark - 1;
        if (mode == Qt::ElideLeft)
            head = 0;
    } else if (measured.size() != plain.size()) {
        // The shortened text fits as it is, so the line is cut there without an ellipsis.
        head = mode == Qt::ElideLeft ? 0 : measured.size();
        tail = mode == Qt::ElideLeft ? measured.size() : 0;
    }

    QString html;
    if (options & Bold)
        html += QLatin1String("<b>");
    if (options & Italic)
        html += QLatin1String("<i>");
    int at = 0;
    bool markPlaced = !ellipsis;
    const int tailStart = plain.size() - tail;
    for (const Piece &p : pieces) {
        if (p.tag) {
            // Tags are kept even inside the cut, so an opening tag before it still meets its
            // closing tag after it.
            html += p.text;
            continue;
        }
        QString shown;
        for (const QChar c : p.text) {
            // With "ab…gh" for "abcdefgh", tailStart is 6: positions 0, 1, 6 and 7 are shown,
            // position 2 sets the mark and 3 to 5 are dropped.
            if (at < head || at >= tailStart) {
                shown += c;
            } else if (!markPlaced) {
                // The mark stands where the cut begins, inside the markup around it.
                shown += QChar(0x2026);
                markPlaced = true;
            }
            ++at;
        }
        html += shown.toHtmlEscaped();
    }
    if (!markPlaced)
        html += QChar(0x2026);
    if (options & Italic)
        html += QLatin1String("</i>");
    if (options & Bold)
        html += QLatin1String("</b>");
    return html;
}

void QZORRichTextItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // Asked for while opt still holds its text, because the style's layout depends on it.
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    textRect.adjust(margin, 0, -margin, 0);

    QStringList html;
    // For strings, QStyledItemDelegate has already turned newlines into U+2028, so both separators
    // end up here.
    const QStringList lines = opt.text.split(QChar(0x2028));
    for (int i = 0; i < lines.size(); ++i)
        html << lineHtml(lines.at(i), opt.font, textRect.width(), opt.textElideMode, fontOptions_->value(i));

    // With the text gone the style draws just the background, selection, icon and focus; the
    // document is drawn over them.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QAbstractTextDocumentLayout::PaintContext context;
    // This sets the default text colour; colours given by the markup still win on a selected row.
    if (opt.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, opt.palette.color(QPalette::Active, QPalette::HighlightedText));

    painter->save();
    painter->translate(textRect.topLeft());
    // The clip is in translated coordinates, so the rectangle is moved back to start at 0, 0.
    painter->setClipRect(textRect.translated(-textRect.topLeft()));
    InertDocument document;
    document.setDocumentMargin(0);
    document.setHtml(html.join(QStringLiteral("<br>")));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}
