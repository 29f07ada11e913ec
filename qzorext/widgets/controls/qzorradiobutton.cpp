/*
 * Shows rich text in a radio button by laying it out in a QTextDocument, which exists only while
 * the text is rich and so also serves as the mode flag. Painting and hit testing both use the
 * rectangle from richTextRect(), which keeps links clickable exactly where they are drawn. A press
 * on a link is remembered and withheld from the button; the matching release then decides whether
 * the link opens.
 */
#include "widgets/controls/qzorradiobutton.h"

#include "widgets/controls/linksafety_p.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextDocument>

namespace {
// Spaces padding the plain text; a font whose space has no width would otherwise never end.
constexpr int kMaxPadding = 400;
} // namespace

QZORRadioButton::QZORRadioButton(const QString &name, const QString &text, QWidget *parent) : QRadioButton(parent)
{
    setObjectName(QStringLiteral("qrb") + name);
    // The text is not handed to the base constructor, which would take markup literally.
    setText(text);
}

QZORRadioButton::QZORRadioButton(const QString &name, QWidget *parent) : QZORRadioButton(name, QString(), parent) {}

void QZORRadioButton::setText(const QString &text)
{
    if (!Qt::mightBeRichText(text)) {
        // Dropping the document returns painting and mouse handling to the plain behaviour.
        delete document_;
        document_ = nullptr;
        QRadioButton::setText(text);
        return;
    }
    if (!document_) {
        document_ = new QTextDocument(this);
        document_->setDocumentMargin(0);
        QTextOption option = document_->defaultTextOption();
        option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        document_->setDefaultTextOption(option);
    }
    // The document does not follow the widget's font by itself; it takes the font at the time of
    // this call.
    document_->setDefaultFont(font());
    document_->setHtml(qzor::sanitizedHtml(text));
    QString plain = document_->toPlainText();
    const QFontMetrics metrics(font());
    const int richWidth = richTextRect().width();
    for (int i = 0; i < kMaxPadding && metrics.boundingRect(plain).width() < richWidth; ++i)
        plain.append(QLatin1Char(' '));
    QRadioButton::setText(plain);
}

QRect QZORRadioButton::richTextRect() const
{
    if (!document_)
        return QRect();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const QSizeF size = document_->size();
    QRect rect(0, 0, int(size.width()), int(size.height()));
    rect.moveLeft(contents.left());
    // Centres the document on the style's contents area: a centre at y = 12 and a height of 16 put
    // the top at 4.
    rect.moveTop(contents.center().y() - rect.height() / 2);
    return rect;
}

QString QZORRadioButton::anchorAt(const QPoint &pos) const
{
    const QRect rect = richTextRect();
    if (!document_ || !rect.contains(pos))
        return QString();
    // The layout expects document coordinates, so the rectangle's corner is subtracted.
    return document_->documentLayout()->anchorAt(pos - rect.topLeft());
}

void QZORRadioButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT doubleClicked();
    // QWidget's version calls mousePressEvent, so the second click of a pair is still handled as a
    // press.
    QWidget::mouseDoubleClickEvent(event);
}

void QZORRadioButton::mousePressEvent(QMouseEvent *event)
{
    pressedAnchor_ = anchorAt(event->pos());
    if (pressedAnchor_.isEmpty())
        QAbstractButton::mousePressEvent(event);
}

void QZORRadioButton::mouseMoveEvent(QMouseEvent *event)
{
    if (document_) {
        if (anchorAt(event->pos()).isEmpty()) {
            if (hadOwnCursor_)
                setCursor(savedCursor_);
            else
                unsetCursor();
            linkCursorShown_ = false;
        } else if (!linkCursorShown_) {
            // Saved only on the first move onto a link; a later move would save the pointing hand
            // itself.
            hadOwnCursor_ = testAttribute(Qt::WA_SetCursor);
            savedCursor_ = cursor();
            setCursor(Qt::PointingHandCursor);
            linkCursorShown_ = true;
        }
    }
    QRadioButton::mouseMoveEvent(event);
}

void QZORRadioButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (pressedAnchor_.isEmpty()) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    const QString anchor = pressedAnchor_;
    pressedAnchor_.clear();
    // Dragging off the link before letting go cancels it, as with a button.
    if (anchorAt(event->pos()) == anchor)
        qzor::openLink(anchor);
}

void QZORRadioButton::paintEvent(QPaintEvent *event)
{
    if (!document_) {
        QRadioButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect rect = richTextRect();
    painter.save();
    painter.translate(rect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    document_->documentLayout()->draw(&painter, context);
    painter.restore();
    // The style still has to draw the indicator, but its plain label would cover the rich text, so
    // that label is made transparent.
    option.palette.setBrush(QPalette::WindowText, Qt::transparent);
    style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
}
