#pragma once

#include "qzorext_export.h"

#include "widgets/controls/qzorlabel.h"

#include <QUrl>

// A label that shows one hyperlink, underlined only while the mouse is over it and no button
// is held. The display text is shown literally (never as markup). The label opens nothing
// itself: owners follow clicked() or linkActivated().
class QZOREXT_EXPORT QZORLinkLabel : public QZORLabel
{
    Q_OBJECT

public:
    QZORLinkLabel(const QString &name, const QString &displayText, const QUrl &link, QWidget *parent = nullptr);
    // Leaves the label empty until a setter is called.
    explicit QZORLinkLabel(const QString &name, QWidget *parent = nullptr);

    void setDisplayText(const QString &text);
    QString displayText() const { return displayText_; }
    void setLink(const QUrl &link);
    QUrl link() const { return link_; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateText();

    QString displayText_;
    QUrl link_;
    bool hovered_ = false;
    bool pressed_ = false;
};
