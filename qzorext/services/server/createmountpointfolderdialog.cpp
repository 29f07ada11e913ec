/*
 * Lays out a form with one name field and ties its OK button to a validator on that field. The
 * caller runs the dialog and reads name() once it has been accepted.
 */
#include "services/server/createmountpointfolderdialog.h"

#include "widgets/controls/qzorlineedit.h"

#include <uiparammodel/validator.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CreateMountPointFolderDialog::CreateMountPointFolderDialog(QWidget *parent)
    : QZORDialog(parent)
    , nameEdit_(new QZORLineEdit(QStringLiteral("FolderName"), this))
{
    setWindowTitle(tr("Create New Folder"));
    auto *validator = new ui::param::model::StringValidator(
        [](const QString &text, QString &message) {
            // The trimmed text is tested because name() returns it trimmed; a field holding three
            // spaces would otherwise pass and come back as an empty name.
            if (text.trimmed().isEmpty()) {
                message = tr("Enter a folder name.");
                return false;
            }
            if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'))) {
                message = tr("A folder name cannot contain \"/\" or \"\\\".");
                return false;
            }
            return true;
        },
        nameEdit_);
    nameEdit_->setZORValidator(validator);
    nameEdit_->registerValidator(validatedFields());

    auto *group = new QGroupBox(this);
    auto *row = new QHBoxLayout(group);
    auto *label = new QLabel(tr("Folder &Name:"), group);
    label->setBuddy(nameEdit_);
    row->addWidget(label);
    row->addWidget(nameEdit_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // Sets the starting state by hand, since the connection below reports only signals sent after
    // it is made.
    ok->setEnabled(validator->isValid());
    connect(validator, &ui::param::model::Validator::validChanged, ok, &QPushButton::setEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addSpacing(10);
    layout->addWidget(buttons);
}

QString CreateMountPointFolderDialog::name() const
{
    // Trimmed in the same way as the text the validator tested for emptiness, so " roads " is
    // returned as "roads".
    return nameEdit_->text().trimmed();
}
