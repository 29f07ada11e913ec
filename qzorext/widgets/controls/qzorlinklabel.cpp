/*
 * Keeps the text, the link and two mouse flags, and rebuilds the label's whole HTML from them
 * whenever one changes. Each setter or mouse handler therefore has to end in the same rebuild.
 */
#include "widgets/controls/qzorlinklabel.h"

QZORLinkLabel::QZORLinkLabel(const QString &name, const QString &displayText, const QUrl &link, QWidget *parent)
    : QZORLabel(name, parent)
    , displayText_(displayText)
    , link_(link)
{
    updateText();
}

QZORLinkLabel::QZORLinkLabel(const QString &name, QWidget *parent) : QZORLabel(name, parent) {}

void QZORLinkLabel::setDisplayText(const QString &text)
{
    displayText_ = text;
    updateText();
}

void QZORLinkLabel::setLink(const QUrl &link)
{
    link_ = link;
    updateText();
}

void QZORLinkLabel::enterEvent(QEvent *event)
{
    hovered_ = true;
    updateText();
    QZORLabel::enterEvent(event);
}

void QZORLinkLabel::leaveEvent(QEvent *event)
{
    hovered_ = false;
    updateText();
    QZORLabel::leaveEvent(event);
}

void QZORLinkLabel::mousePressEvent(QMouseEvent *event)
{
    QZORLabel::mousePressEvent(event);
    pressed_ = true;
    updateText();
}

void QZORLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    pressed_ = false;
    updateText();
}

void QZORLinkLabel::updateText()
{
    const QString decoration = pressed_ || !hovered_ ? QStringLiteral("style=\"text-decoration:none\"") : QString();
    // The three values go into one arg() call, which fills the markers in a single pass. Chained
    // calls would take a "%20" in the encoded link for a marker.
    setText(QStringLiteral("<a href=\"%1\" %2>%3</a>")
                .arg(link_.toString(QUrl::FullyEncoded).toHtmlEscaped(), decoration, displayText_.toHtmlEscaped()));
}
