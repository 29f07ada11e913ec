#pragma once

#include "qzorext_export.h"

#include <QCursor>
#include <QRadioButton>

class QTextDocument;

// The library's radio button: object name "qrb" + name. Its text may be rich text with links:
// a click on a link opens it ("zorhelp://" + topic shows help; http, https and mailto go to the
// desktop; others are logged) and does not check the button. Rich text passes through the
// library's message markup filter, so only simple markup and allowed links take effect.
class QZOREXT_EXPORT QZORRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    QZORRadioButton(const QString &name, const QString &text, QWidget *parent = nullptr);
    explicit QZORRadioButton(const QString &name, QWidget *parent = nullptr);

    // Hides QAbstractButton::setText: rich text is drawn from a document of its own while the
    // button's own text holds its plain form, padded so the style sizes the button to fit.
    void setText(const QString &text);
    bool usingRichText() const { return document_ != nullptr; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect richTextRect() const;
    QString anchorAt(const QPoint &pos) const;

    QTextDocument *document_ = nullptr;
    QString pressedAnchor_;
    bool hadOwnCursor_ = false;
    QCursor savedCursor_;
    bool linkCursorShown_ = false;
};
