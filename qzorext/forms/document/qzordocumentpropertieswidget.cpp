/*
 * Builds the form for a document's properties and translates between its fields and one value
 * hash. Loading sets the category and the Markdown mode first, then the name and version, and
 * hands the same hash to the tab widget last. Reading goes the other way: the tab widget's values
 * are the base and the form adds its own keys. Presets use the same two routines with presetsOnly
 * set, which leaves out name, version and history. User edits in the name, category, check box and
 * tabs are all reported through dataChanged().
 */
#include "forms/document/qzordocumentpropertieswidget.h"

#include "forms/document/qzordocumentpropertiestabwidget.h"
#include "forms/document/qzortransformernamevalidator.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzormessagebox.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Gives the labels in the left column of the grid one common alignment.
QZORLabel *rowLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QZORLabel(name, text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

QZORDocumentPropertiesWidget::QZORDocumentPropertiesWidget(const QString &focusKey, TransformerType type,
                                                           const QHash<QString, QString> &categories, bool allowRename,
                                                           QWidget *parent)
    : QWidget(parent)
    , categories_(categories)
    , type_(type)
{
    // The fields must exist before the focus can be set. A virtual call from a constructor runs
    // this class's setupUi(), even when a subclass overrides it.
    setupUi(true, allowRename);
    setInitialFocus(focusKey);
}

QZORDocumentPropertiesWidget::QZORDocumentPropertiesWidget(const QString &focusKey, bool editable, TransformerType type,
                                                           QWidget *parent)
    : QWidget(parent)
    , type_(type)
{
    // This constructor gets no categories, so the list starts empty and a category can only be
    // typed. Renaming is allowed whenever the form is editable.
    setupUi(editable, true);
    setInitialFocus(focusKey);
}

void QZORDocumentPropertiesWidget::setupUi(bool editable, bool allowRename)
{
    auto *nameLabel = rowLabel(QStringLiteral("name"), tr("Workspace Name") + QLatin1Char(':'), this);
    nameField_ = new QZORLineEdit(QStringLiteral("Docname"), this);
    // textEdited fires for typing but not for setText(), so loading a title does not report a
    // change from this field.
    connect(nameField_, &QLineEdit::textEdited, this, &QZORDocumentPropertiesWidget::dataChanged);

    QZORPushButton *rename = nullptr;
    if (type_ != NotATransformer) {
        nameLabel->setText(tr("Transformer Name") + QLatin1Char(':'));
        nameValidator_ = new QZORTransformerNameValidator(this);
        nameField_->setZORValidator(nameValidator_);
    }
    // A linked transformer's name is locked until promptRename() unlocks it. The version field is
    // made only here, so a null versionField_ tells the other methods that there is no version to
    // show or save.
    if (type_ == LinkedTransformer) {
        nameField_->setReadOnly(true);
        nameField_->setEnabled(false);
        if (editable && allowRename) {
            rename = new QZORPushButton(QStringLiteral("changename"), tr("Rename"), this);
            connect(rename, &QPushButton::clicked, this, &QZORDocumentPropertiesWidget::promptRename);
        }
        versionField_ = new QZORLineEdit(QStringLiteral("Version"), this);
        versionField_->setReadOnly(true);
        versionField_->setEnabled(false);
    } else {
        nameField_->setEnabled(editable);
    }

    categoryBox_ = new QZORComboBox(QStringLiteral("categoryList"), this);
    categoryBox_->setEditable(true);
    categoryBox_->setLineEdit(new QZORLineEdit(QStringLiteral("category"), categoryBox_));
    categoryBox_->setEnabled(editable);
    // Sorting puts equal names side by side, so comparing with the previous one is enough to find
    // duplicates. For the names "A", "B", "A" the loop sees A, A, B and adds two items. As
    // previous starts empty, an empty name gets no item.
    const QStringList shown = QZORSortStringList(categories_.values(), QZORSortNatural);
    QString previous;
    for (const QString &name : shown) {
        // Several keys may share a displayed name: the item keeps the first key found.
        if (name == previous)
            continue;
        previous = name;
        categoryBox_->addItem(name, categories_.key(name));
    }
    categoryBox_->setInsertPolicy(QComboBox::InsertAlphabetically);
    categoryBox_->setToolTip(tr("Select or create a category"));
    // Adding the first item to an empty combo box makes it current, so the text is cleared to let
    // a new form start without a category. The change signal is connected afterwards, so filling
    // the list reports nothing.
    categoryBox_->setEditText(QString());
    connect(categoryBox_, &QZORComboBox::textOrIndexChanged, this, &QZORDocumentPropertiesWidget::dataChanged);

    auto *top = new QGroupBox(this);
    auto *grid = new QGridLayout(top);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(nameField_, 0, 1);
    if (rename)
        grid->addWidget(rename, 0, 2);
    int row = 1;
    if (versionField_) {
        versionLabel_ = rowLabel(QStringLiteral("version"), tr("Version:"), top);
        grid->addWidget(versionLabel_, row, 0);
        grid->addWidget(versionField_, row, 1);
        ++row;
    }
    grid->addWidget(rowLabel(QStringLiteral("category"), tr("Category:"), top), row, 0);
    // Spans the button column too when there is a "Rename" button, so that the box ends level with
    // it.
    grid->addWidget(categoryBox_, row, 1, 1, rename ? 2 : 1);

    descriptionGroup_ = new QZORDisclosureGroupBox(
        type_ == NotATransformer ? tr("Workspace Description") : tr("Transformer Description"), this);
    auto *descriptionLayout = new QVBoxLayout(descriptionGroup_);
    markdownBox_ =
        new QZORCheckBox(QStringLiteral("markdown"), tr("Use Markdown (Recommended for ZOR Hub)"), descriptionGroup_);
    // Slots run in the order of connection: the editors change mode first, so whoever reads
    // values() on dataChanged() already gets texts of the new mode.
    connect(markdownBox_, &QCheckBox::toggled, this, &QZORDocumentPropertiesWidget::markdownModeChanged);
    connect(markdownBox_, &QCheckBox::toggled, this, &QZORDocumentPropertiesWidget::dataChanged);
    tabWidget_ = new QZORDocumentPropertiesTabWidget(editable, descriptionGroup_);
    connect(tabWidget_, &QZORDocumentPropertiesTabWidget::dataChanged, this,
            &QZORDocumentPropertiesWidget::dataChanged);
    descriptionLayout->addWidget(markdownBox_);
    descriptionLayout->addWidget(tabWidget_);
    // The group stays open and fixed until closeDescription() makes it collapsible.
    descriptionGroup_->setIsOpen(true);
    descriptionGroup_->setCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(descriptionGroup_, 1);
}

void QZORDocumentPropertiesWidget::setInitialFocus(const QString &focusKey)
{
    // Keys other than these two go to the tab widget, which ignores those it doesn't know.
    if (focusKey == QLatin1String("TITLE"))
        nameField_->setFocus(Qt::OtherFocusReason);
    else if (focusKey == QLatin1String("CATEGORY"))
        categoryBox_->setFocus(Qt::OtherFocusReason);
    else
        tabWidget_->setInitialFocus(focusKey);
}

void QZORDocumentPropertiesWidget::setData(const QHash<QString, QString> &values)
{
    setValues(values, false);
}

void QZORDocumentPropertiesWidget::setValues(const QHash<QString, QString> &values, bool presetsOnly)
{
    const QString category = values.value(QStringLiteral("CATEGORY"));
    // A category that is not in the list is put in as text only and adds no item. values() reads
    // the text and not the index, so such a category survives loading and saving.
    const int index = categoryBox_->findText(category, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        categoryBox_->setCurrentIndex(index);
    else
        categoryBox_->setEditText(category);

    const bool markdown = values.value(QStringLiteral("USE_MARKDOWN")) == QLatin1String("YES");
    // toggled() is emitted only when the state really changes, so the mode is also set directly;
    // otherwise editors in a different mode from the box would stay so. Both come before the tab
    // widget's setValues(), which needs the right editors in place.
    markdownBox_->setChecked(markdown);
    markdownModeChanged(markdown);

    if (!presetsOnly) {
        const QString title = values.value(QStringLiteral("TITLE"));
        nameField_->setText(title);
        if (nameValidator_) {
            // The loaded name goes in before the string, because the check accepts an existing
            // name only if it equals the loaded one. In the other order the transformer's own name
            // could be rejected.
            nameValidator_->setLoadedName(title);
            nameValidator_->setString(title);
        }
        // A missing version reads as "1", while a version that is present but empty stays empty.
        if (versionField_)
            versionField_->setText(values.value(QStringLiteral("ZOR_LINKED_TRANSFORMER_VERSION"), QStringLiteral("1")));
    }
    tabWidget_->setValues(values, presetsOnly);
}

// The version key is present only for a linked transformer. The last-save build and date are
// displayed but not returned, so a caller that replaces its whole hash with this one loses them.
QHash<QString, QString> QZORDocumentPropertiesWidget::values(bool presetsOnly) const
{
    QHash<QString, QString> result = tabWidget_->values(presetsOnly);
    result.insert(QStringLiteral("CATEGORY"), categoryBox_->currentText());
    result.insert(QStringLiteral("USE_MARKDOWN"),
                  markdownBox_->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (!presetsOnly) {
        result.insert(QStringLiteral("TITLE"), nameField_->text());
        if (versionField_)
            result.insert(QStringLiteral("ZOR_LINKED_TRANSFORMER_VERSION"), versionField_->text());
    }
    return result;
}

QHash<QString, QString> QZORDocumentPropertiesWidget::systemDefaults(bool blankTexts) const
{
    return tabWidget_->systemDefaults(blankTexts);
}

void QZORDocumentPropertiesWidget::clear()
{
    tabWidget_->clear();
    nameField_->clear();
    categoryBox_->clear();
}

// Making the group collapsible as well lets the user open it again.
void QZORDocumentPropertiesWidget::closeDescription()
{
    descriptionGroup_->setCollapsible(true);
    descriptionGroup_->setIsOpen(false);
}

void QZORDocumentPropertiesWidget::highlight(const QString &text)
{
    tabWidget_->setHighlight(text);
}

// Has no effect unless the form is for a linked transformer, as both pointers are null otherwise.
void QZORDocumentPropertiesWidget::showVersion(bool show)
{
    if (versionField_)
        versionField_->setVisible(show);
    if (versionLabel_)
        versionLabel_->setVisible(show);
}

// The hash holds its keys even when the fields are blank, so it is not empty and the presets
// button stays visible.
QHash<QString, QString> QZORDocumentPropertiesWidget::getCurrentValuesForPresets()
{
    return values(true);
}

// Name, version and history stay as they are. A key missing from the preset still counts: its text
// or category is blanked, and without USE_MARKDOWN the form goes back to rich text.
void QZORDocumentPropertiesWidget::setCurrentValuesFromPresets(const QHash<QString, QString> &values)
{
    setValues(values, true);
}

// Does not depend on the transformer type, so workspaces and transformers share one preset
// context.
QString QZORDocumentPropertiesWidget::getContext()
{
    return QStringLiteral("__zor_metadata__");
}

void QZORDocumentPropertiesWidget::promptRename()
{
    if (!QZORMessageBox::showQuestion(
            this,
            tr("Renaming a custom transformer will cause all workspaces referencing this custom transformer to break."),
            tr("Do you wish to continue and rename the transformer?")))
        return;
    // Enabled before the focus is set, since a disabled widget can't take it. The field stays
    // unlocked afterwards.
    nameField_->setEnabled(true);
    nameField_->setReadOnly(false);
    nameField_->setFocus(Qt::OtherFocusReason);
}

void QZORDocumentPropertiesWidget::onDescriptionChanged(const QString &text)
{
    tabWidget_->setDescription(text);
}

// Switches the editors only. values() takes USE_MARKDOWN from the check box, so a direct call does
// not change what is saved.
void QZORDocumentPropertiesWidget::markdownModeChanged(bool markdown)
{
    tabWidget_->setUseMarkdown(markdown);
}
