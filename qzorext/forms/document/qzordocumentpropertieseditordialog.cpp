/*
 * Puts the property form, a presets button and the dialog buttons together for two cases told
 * apart by transformerType: the parameters of a workspace or of a transformer. The caller's values
 * go into the form at construction and are read back with values(). Only a transformer has its
 * name validated, and that validator governs the OK button.
 */
#include "forms/document/qzordocumentpropertieseditordialog.h"

#include "core/qzorwidgethelpers.h"
#include "forms/document/qzortransformernamevalidator.h"
#include "forms/presets/qzordefaultsbutton.h"

#include <uiparammodel/validator.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Set once the factory presets of the document context were declared in this process.
bool systemDefaultsDeclared = false;

const char kSizeName[] = "DocumentPropertiesEditor";

// Called while the base class is being initialised, before any member exists, so it works from its
// argument alone.
QZORStringPairList helpContexts(const QString &helpContext)
{
    return {{helpContext, QObject::tr("Editing Properties")},
            {QObject::tr("https://www.markdownguide.org/basic-syntax/"), QObject::tr("Markdown Syntax")}};
}

} // namespace

QZORDocumentPropertiesEditorDialog::QZORDocumentPropertiesEditorDialog(const QHash<QString, QString> &values,
                                                                       const QString &focusKey,
                                                                       const QHash<QString, QString> &categories,
                                                                       const DocumentPropertiesDialogData &data,
                                                                       QWidget *parent)
    : QZORDialog(helpContexts(data.helpContext), parent)
{
    form_ = new QZORDocumentPropertiesWidget(focusKey, data.transformerType, categories, data.allowRename, this);
    form_->setData(values);

    presets_ = new QZORDefaultsButton(form_, this);
    // The flag is shared by all dialogs of the process: the first one opened declares the defaults
    // from its own form, and later ones skip the step.
    if (!systemDefaultsDeclared) {
        presets_->setZORDefaults(form_->systemDefaults(true));
        systemDefaultsDeclared = true;
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    if (data.transformerType != QZORDocumentPropertiesWidget::NotATransformer) {
        auto *fields = new ui::param::model::ValidateFields(this);
        fields->add(form_->nameValidator());
        QZOREnableWhenValid(buttons->button(QDialogButtonBox::Ok), form_->nameValidator());
        // Runs once the form holds its values and the OK button is tied to the validator, so the
        // starting name is checked before the user types anything.
        form_->nameValidator()->validate();
        setValidatedFields(fields);
        setWindowTitle(tr("Transformer Parameters"));
    } else {
        setWindowTitle(tr("Workspace Parameters"));
    }

    auto *row = new QHBoxLayout;
    row->addWidget(addHelpButton());
    row->addWidget(presets_);
    row->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form_, 1);
    layout->addLayout(row);
    setMinimumWidth(450);
}

QHash<QString, QString> QZORDocumentPropertiesEditorDialog::values() const
{
    return form_->values(false);
}

// Workspace and transformer dialogs share this one key, and so one remembered size. saveSettings
// must use the same key.
void QZORDocumentPropertiesEditorDialog::loadSettings()
{
    loadSizeSettings(QLatin1String(kSizeName));
}

void QZORDocumentPropertiesEditorDialog::saveSettings()
{
    saveSizeSettings(QLatin1String(kSizeName));
}
