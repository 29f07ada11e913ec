/*
 * Edits a cell through a combo box filled from a choice list, translating between the stored
 * choice and the text shown for it. createEditor() builds and fills the box, setEditorData()
 * selects the item for the cell's value, and setModelData() turns the selection or typed text back
 * into what is stored. Where a plain editor was created instead, both data methods hand over to
 * the base class. displayText() uses the same mapping for cells that are not being edited.
 */
#include "widgets/itemviews/qzorchoicedelegate.h"

#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorcombobox.h"

#include <uiparammodel/validator.h>

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QStyle>

using ui::param::model::SingleStringValidator;

namespace {
const QString kSeparator = QStringLiteral("-----");
}

QZORChoiceDelegate::QZORChoiceDelegate(QObject *parent) : QZORStyledItemDelegate(parent) {}

// Runs only when no empty entry was found, and prepends one even if the validator is not optional.
// The validator must be set before setChoices() for this to happen, as setEditable() does not
// touch the choices.
void QZORChoiceDelegate::applyValidatorOptional()
{
    if (!validator_)
        return;
    optional_ = validator_->isOptional();
    choices_.prepend(QString());
}

void QZORChoiceDelegate::setChoices(const QStringList &choices)
{
    displayValues_.clear();
    choices_ = choices;
    optional_ = choices.contains(QString());
    if (!optional_)
        applyValidatorOptional();
}

void QZORChoiceDelegate::setChoices(const QStringList &choices, const QStringList &displayValues)
{
    choices_ = choices;
    displayValues_.clear();
    // Choices beyond the shorter list show as themselves. If a choice occurs twice, its last
    // display value counts.
    for (int i = 0; i < qMin(choices.size(), displayValues.size()); ++i)
        displayValues_.insert(choices.at(i), displayValues.at(i));
    optional_ = displayValues.contains(QString());
    if (!optional_)
        applyValidatorOptional();
}

// Leaves optional_ as it is, even when the added choice is empty.
void QZORChoiceDelegate::addChoice(const QString &choice, const QString *displayValue)
{
    choices_ << choice;
    if (displayValue)
        displayValues_.insert(choice, *displayValue);
}

void QZORChoiceDelegate::setEditable(bool editable, SingleStringValidator *validator)
{
    editable_ = editable;
    validator_ = validator;
    // Without a validator, optional_ keeps the value from setChoices().
    if (validator)
        optional_ = validator->isOptional();
}

QZORComboBox *QZORChoiceDelegate::getComboBox(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QZORComboBox(QString(), parent);
    combo->setObjectName(QStringLiteral("acombo"));
    if (validator_)
        combo->setZORValidator(validator_);
    return combo;
}

void QZORChoiceDelegate::fillItems(QZORComboBox *combo) const
{
    bool separator = false;
    for (int i = 0; i < choices_.size(); ++i) {
        const QString &choice = choices_.at(i);
        QIcon icon;
        if (icons_.size() == 1)
            icon = icons_.first();
        else if (i < icons_.size())
            icon = icons_.at(i);
        // Looked up before the separator test, so "-----" with a display value becomes an ordinary
        // item.
        const auto display = displayValues_.constFind(choice);
        if (display != displayValues_.constEnd()) {
            combo->addItem(icon, display.value(), choice);
        } else if (choice == kSeparator) {
            combo->insertSeparator(combo->count());
            separator = true;
        } else {
            // No item data here: setEditorData() then finds the item by its text, and
            // setModelData() stores that text.
            combo->addItem(icon, choice);
        }
    }
    // Sorting would tear separators from their groups. It runs after the icons are assigned, so
    // each icon moves with its item.
    if (sort_ && !separator)
        combo->model()->sort(0, Qt::AscendingOrder);
}

QWidget *QZORChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    // With nothing to choose from and nothing to check, the default editor is enough.
    if (choices_.isEmpty() && editable_ && !validator_)
        return QStyledItemDelegate::createEditor(parent, option, index);
    QZORComboBox *combo = getComboBox(parent, option, index);
    fillItems(combo);
    combo->setEditable(editable_);
    combo->setMaxVisibleItems(20);
    // Only an editable box has a completer; picking from its popup commits at once.
    if (QCompleter *completer = combo->completer()) {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        connect(completer, qOverload<const QString &>(&QCompleter::activated), this,
                &QZORChoiceDelegate::commitWithPopupSelection);
    }
    return combo;
}

void QZORChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QZORComboBox *>(editor);
    if (!combo) {
        QZORStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    // The stored choice is searched first, then the visible text. A cell holding "1" shown as
    // "Low" is found through the item data.
    int found = combo->findData(text, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0)
        found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (combo->lineEdit())
        combo->lineEdit()->setText(text);
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
    QZORComboBox::setMinimumPopupWidth(combo);
}

void QZORChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QZORComboBox *>(editor);
    if (!combo) {
        QZORStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Read before writing, because afterwards the index already returns the new text.
    const QString before = index.data(Qt::DisplayRole).toString();
    QString text = combo->currentText();
    QVariant stored;
    const int current = combo->currentIndex();
    // While the user types, the current index may still point to an earlier item, so in an
    // editable box it counts only if its text matches.
    if (current >= 0 && (!combo->isEditable() || combo->itemText(current) == text)) {
        // For choice "1" shown as "Low", an EditRole delegate stores "1"; with another choice
        // role, "Low" goes to EditRole and "1" to that role.
        stored = combo->itemData(current, Qt::UserRole);
        if (stored.isValid() && choiceRole_ == Qt::EditRole)
            text = stored.toString();
    }
    if (trim_)
        text = text.trimmed();
    // This overload emits modelSet before the choice role is written; the emission below follows
    // once both roles are set.
    setModelData(text, model, index);
    if (stored.isValid() && choiceRole_ != Qt::EditRole)
        model->setData(index, stored, choiceRole_);
    Q_EMIT modelSet(index, before, text);
}

void QZORChoiceDelegate::setModelData(const QString &text, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString before = index.data(Qt::DisplayRole).toString();
    model->setData(index, text, Qt::EditRole);
    updateValidity(text, model, index);
    Q_EMIT modelSet(index, before, text);
}

// Empty text is valid only if optional_ is set, and a validator must accept the text as well. The
// validator keeps this text afterwards.
void QZORChoiceDelegate::updateValidity(const QString &text, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (!updateValidityEnabled_)
        return;
    bool valid = !text.isEmpty() || optional_;
    if (validator_) {
        validator_->setString(text);
        valid = valid && validator_->isValid();
    }
    model->setData(index, valid, ValidRole);
}

QString QZORChoiceDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const QString text = QZORStyledItemDelegate::displayText(value, locale);
    return displayValues_.value(text, text);
}

// Measures a temporary combo box filled with the display texts. Icons are not counted.
int QZORChoiceDelegate::minimumWidth() const
{
    QZORComboBox probe(QString(), nullptr);
    probe.setObjectName(QStringLiteral("NotUsed"));
    for (const QString &choice : choices_)
        probe.addItem(displayValues_.value(choice, choice));
    return probe.sizeHint().width() + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Relies on sender(), so a direct call that no completer signal triggered does nothing.
void QZORChoiceDelegate::commitWithPopupSelection(const QString &)
{
    auto *completer = qobject_cast<QCompleter *>(sender());
    if (!completer)
        return;
    // The completer of an editable combo box works on the box's line edit.
    QWidget *widget = completer->widget();
    auto *combo = qobject_cast<QZORComboBox *>(widget);
    if (!combo && widget)
        combo = qobject_cast<QZORComboBox *>(widget->parentWidget());
    if (!combo)
        return;
    // Commit first: closing discards the editor and the text in it.
    Q_EMIT commitData(combo);
    Q_EMIT closeEditor(combo, QAbstractItemDelegate::NoHint);
}
