#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzordialog.h"

class QZORLineEdit;

// Asks for a user name and password for a named server or resource, before a first attempt or
// after a failed login. The resource name is shown as plain text. The dialog never logs or
// stores the password and never shows it in a tool tip; the caller takes it with password()
// and should not keep it longer than the login needs. GUI thread only.
class QZOREXT_EXPORT QZORUsernamePasswordDlg : public QZORDialog
{
    Q_OBJECT

public:
    QZORUsernamePasswordDlg(const QString &resource, bool loginFailed, QWidget *parent = nullptr);

    QString username() const;
    QString password() const;
    void setUsername(const QString &username);
    void setPassword(const QString &password);

private:
    QZORLineEdit *username_ = nullptr;
    QZORLineEdit *password_ = nullptr;
};
