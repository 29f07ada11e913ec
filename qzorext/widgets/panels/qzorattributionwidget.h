#pragma once

#include "qzorext_export.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

// An attribution line on a translucent background: a logo scaled into 790 x 40 at most and a
// statement whose http and https links open in the desktop's browser (other links do not
// open). GUI thread only.
class QZOREXT_EXPORT QZORAttributionWidget : public QWidget
{
    Q_OBJECT

public:
    // A null logo or an empty statement leaves that part out.
    QZORAttributionWidget(const QString &statement, const QPixmap &logo, QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    void setBackgroundColor(QWidget *widget);

    QPointer<QWidget> frame_;
    QPointer<QLabel> logo_;
    QPointer<QLabel> statement_;
};
