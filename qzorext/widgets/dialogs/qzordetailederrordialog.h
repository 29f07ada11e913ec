#pragma once

#include "qzorext_export.h"

#include <QMessageBox>
#include <QStringList>

// A message box with a bold heading, a text and a button that opens the detail lines in a
// window of their own (titled like the box). Heading and text are shown literally except the
// library's simple markup and links of the allowed schemes, a web or mail link with its address
// written out after it; detail lines are always plain text. GUI thread only.
class QZOREXT_EXPORT QZORDetailedErrorDialog : public QMessageBox
{
    Q_OBJECT

public:
    QZORDetailedErrorDialog(QMessageBox::Icon icon, const QString &title, const QString &heading, const QString &text,
                            const QStringList &details, const QString &detailsButtonText, QWidget *parent = nullptr);

public Q_SLOTS:
    // Composes the message afresh from heading and text, then runs the box.
    int exec() override;
    void detailsClicked();

private:
    QString title_;
    QString heading_;
    QString text_;
    QStringList details_;
    QString detailsButtonText_;
};
