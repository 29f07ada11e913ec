/*
 * Builds a modal-style form of a message, two line edits and OK and Cancel buttons. The
 * constructor picks the message from the resource name and the failure flag; the accessors read
 * and write the line edits directly, so the dialog holds no second copy of either value.
 */
#include "widgets/dialogs/qzorusernamepassworddlg.h"

#include "widgets/controls/qzorlineedit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

QZORUsernamePasswordDlg::QZORUsernamePasswordDlg(const QString &resource, bool loginFailed, QWidget *parent)
    : QZORDialog(parent)
{
    // An empty resource selects the wording without a name. With "db1" and no failure the text
    // starts "Login required for db1."; replace() puts the name in as it is.
    QString message;
    if (resource.isEmpty())
        message = loginFailed ? tr("Login failed.") : tr("Login required.");
    else
        message = (loginFailed ? tr("Login to %0 failed.") : tr("Login required for %0."))
                      .replace(QStringLiteral("%0"), resource);
    message += QStringLiteral("\n\n") + tr("Please enter a username and password.");
    auto *label = new QLabel(message, this);
    // A resource name comes from a server or a dataset: never markup.
    label->setTextFormat(Qt::PlainText);

    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    username_ = new QZORLineEdit(QStringLiteral("Username"), group);
    password_ = new QZORLineEdit(QStringLiteral("Password"), group);
    // Masks only the display: text() still returns the typed characters.
    password_->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(tr("Username"), group), 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(username_, 0, 1);
    grid->addWidget(new QLabel(tr("Password"), group), 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(password_, 1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setResizable(false);
}

// Reads the field at the time of the call, so it also works after the dialog has closed, while the
// object exists.
QString QZORUsernamePasswordDlg::username() const
{
    return username_->text();
}

QString QZORUsernamePasswordDlg::password() const
{
    return password_->text();
}

void QZORUsernamePasswordDlg::setUsername(const QString &username)
{
    username_->setText(username);
}

// Prefills the field, which shows the value masked.
void QZORUsernamePasswordDlg::setPassword(const QString &password)
{
    password_->setText(password);
}
