/*
 * Asks for a preset name and a preferred flag, then has the store create a set from the receiver's
 * current values. The constructor builds the controls and ties the OK button to the name field's
 * validator. Pressing OK runs accept(), which tries the creation first and closes the dialog just
 * when the store returns an id. On success a short notice is shown before closing.
 */
#include "forms/presets/qzorsavedefaultsdlg.h"

#include "forms/presets/qzoridefaultsreceiver.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/dialogs/qzormessagebox.h"
#include "widgets/dialogs/qzorprogressdialog.h"

#include <uiparammodel/defaultmanager.h>
#include <uiparammodel/validator.h>

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long the saving notice stays up, so that a user sees the save happen.
const int kSavingNoticeMs = 1000;

} // namespace

QZORSaveDefaultsDlg::QZORSaveDefaultsDlg(QZORIDefaultsReceiver *receiver, ui::param::model::DefaultManager *store,
                                         QWidget *parent)
    : QZORDialog(QStringLiteral("ls_parameter_presets"), parent)
    , receiver_(receiver)
    , store_(store)
{
    setObjectName(QStringLiteral("PresetDlg"));
    setWindowTitle(tr("Create Preset"));
    buildSavePresetUi();
}

QZORSaveDefaultsDlg::~QZORSaveDefaultsDlg() = default;

void QZORSaveDefaultsDlg::buildSavePresetUi()
{
    auto *group = new QGroupBox(tr("Create Preset As"), this);
    auto *grid = new QGridLayout(group);
    auto *nameLabel = new QLabel(tr("Preset Name:"), group);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameEdit_ = new QZORLineEdit(QStringLiteral("DefaultSetNameEditor"), group);
    nameLabel->setBuddy(nameEdit_);
    auto *preferredLabel = new QLabel(tr("Preferred Default Set:"), group);
    preferredLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    preferred_ = new QZORCheckBox(QStringLiteral("preferred"), group);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(nameEdit_, 0, 1);
    grid->addWidget(preferredLabel, 1, 0);
    grid->addWidget(preferred_, 1, 1);
    grid->setColumnStretch(1, 1);

    // The editor registers its validator before the button state is read below, so isValid()
    // already takes the name field into account.
    auto *fields = new ui::param::model::ValidateFields(this);
    nameEdit_->registerValidator(fields);
    setValidatedFields(fields);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    // validChanged reports later changes, so the starting state has to be set by hand. After that
    // the button follows the validator.
    ok->setEnabled(fields->isValid());
    connect(fields, &ui::param::model::ValidateFields::validChanged, ok, &QWidget::setEnabled);
    // This goes to the override below, so the dialog does not close before the store has accepted
    // the name.
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORSaveDefaultsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(addHelpButton());
    row->addSpacing(15);
    row->addStretch();
    row->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(row);
    setSizeGripEnabled(true);
    // The size hint is meaningful once the layouts are filled, so this comes last. It caps the
    // height at what the fields need, while the size grip can still widen the dialog for long
    // names.
    setMaximumHeight(sizeHint().height());
}

// Reads the form's values at the moment of pressing OK, not when the dialog was opened. A null
// receiver yields a set without values; the store is used unchecked and must not be null.
void QZORSaveDefaultsDlg::accept()
{
    const QString name = nameEdit_->text();
    const QString id = store_->createDefaultSet(
        name, receiver_ ? receiver_->getCurrentValuesForPresets() : QHash<QString, QString>(), preferred_->isChecked());
    // An empty id means that nothing was created. Returning before the base accept() keeps the
    // dialog and the typed name for another try.
    if (id.isEmpty()) {
        QString second =
            tr("Failure to create preset '%0'.  This is likely due to a name conflict with an existing preset.")
                .arg(name);
        // The store's own reason, when it has one, follows the general text on a new line.
        if (!store_->lastError().isEmpty())
            second += QLatin1Char('\n') + store_->lastError();
        QZORMessageBox::showError(this, tr("Failure to create preset '%0'").arg(name), second,
                                  tr("Error Creating Preset"));
        return;
    }
    QZORProgressDialog progress(tr("Saving"), tr("Saving values as preset: %0").arg(name), 0, 0, this);
    progress.setObjectName(QStringLiteral("PresetSaveProgress"));
    // The preset is already stored at this point, so there is nothing left to cancel.
    progress.setCancelButton(nullptr);
    progress.show();
    // A local event loop waits out the 1000 ms instead of a blocking sleep, so the notice can be
    // painted. The timer is tied to the loop object, which stays alive until exec() returns.
    QEventLoop wait;
    QTimer::singleShot(kSavingNoticeMs, &wait, &QEventLoop::quit);
    wait.exec();
    progress.close();
    QZORDialog::accept();
}
