#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class QZORLineEdit;

// Asks for a hyperlink: the text to show and the address. While the user has not written a
// display string of their own, it follows the address as it is typed. GUI thread only.
class QZOREXT_EXPORT QZORHRefDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORHRefDialog(QWidget *parent = nullptr);

    QString displayString() const;
    void setDisplayString(const QString &text);
    // The address; "http://" is put in front of one without a scheme.
    QString href() const;
    void sethref(const QString &url);

protected:
    void setupUi();

private Q_SLOTS:
    void onHrefChange(const QString &newText);

private:
    QZORLineEdit *urlEdit_ = nullptr;
    QZORLineEdit *displayEdit_ = nullptr;
    QString lastDisplayString_;
};
