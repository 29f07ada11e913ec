/*
 * Keeps two lists in step: a checkable one of what can be chosen and a plain one of what is
 * chosen, in the user's order. A change on the left runs updateSelectionList(), which edits the
 * right list without reordering the rest; a removal on the right runs updateChoiceList(), which
 * unchecks on the left. The right list is what selection() returns. Checking a list attribute
 * leads to handleListAttribute(), which swaps it for elements the user picks, with listAttribute()
 * called before listElement().
 */
#include "forms/selection/qzororderedlistwidget.h"

#include "core/qzoriconcache.h"
#include "forms/selection/qzorlistwidgetex.h"
#include "forms/selection/qzorselectionwidget.h"
#include "widgets/dialogs/qzorlistpromptdlg.h"

#include <uiparammodel/parameter.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSet>
#include <QSplitter>

namespace {

QString valueExpression(const QString &name)
{
    return QStringLiteral("@Value(%0)").arg(name);
}

} // namespace

QZOROrderedListWidget::QZOROrderedListWidget(const QString &title, QWidget *parent)
    : IQZORSelectionWidget(parent)
    , title_(title)
{
    choiceList_ = new QZORSelectionWidget(false, QString(), false, false, false, QZORSelectionWidget::ItemsMode, this);
    selectionList_ = new QZORListWidgetEx(QZORListWidgetEx::ReadOnly, this);
    // Needs both lists from above. A virtual call in a constructor reaches this class's own
    // version, so an override in a subclass is not run from here.
    setupUi();
    connect(choiceList_, &QZORSelectionWidget::selectionChanged, this, &QZOROrderedListWidget::updateSelection);
    connect(selectionList_, &QZORListWidgetEx::dataChanged, this, &QZOROrderedListWidget::updateChoiceList);
    // Directly connected slots run in the order they were connected, so the two lists are in step
    // before selectionChanged goes out. With these two lines further up, listeners would read a
    // stale selection().
    connect(choiceList_, &QZORSelectionWidget::selectionChanged, this, &QZOROrderedListWidget::selectionChanged);
    connect(selectionList_, &QZORListWidgetEx::dataChanged, this, &QZOROrderedListWidget::selectionChanged);
    connect(choiceList_, &QZORSelectionWidget::itemClicked, this, &QZOROrderedListWidget::handleListAttribute);
}

void QZOROrderedListWidget::setupUi()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    choiceGroup_ = new QGroupBox(tr("Available items"), this);
    auto *choiceLayout = new QHBoxLayout(choiceGroup_);
    choiceLayout->addWidget(choiceList_);
    selectionGroup_ = new QGroupBox(tr("Selected items"), this);
    auto *selectionLayout = new QHBoxLayout(selectionGroup_);
    selectionLayout->addWidget(selectionList_);
    splitter->addWidget(choiceGroup_);
    splitter->addWidget(selectionGroup_);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void QZOROrderedListWidget::setItems(const QStringList &names, const QMap<QString, ItemProperties> &properties)
{
    for (const QString &name : names) {
        const auto found = properties.constFind(name);
        choiceList_->addItem(name, found == properties.constEnd() ? nullptr : &found.value());
    }
    allItems_ = names;
}

// The left list decides which names count, the argument decides their order: for c, x, a, when the
// left list reports only a and c as selected, the right list gets c, a. Setting the right list
// last also replaces whatever order a signal from the left list may have produced meanwhile.
void QZOROrderedListWidget::setSelection(const QStringList &names)
{
    choiceList_->setSelection(names);
    const QStringList chosen = choiceList_->selection();
    const QSet<QString> available(chosen.cbegin(), chosen.cend());
    QStringList ordered;
    for (const QString &name : names)
        if (available.contains(name))
            ordered << name;
    selectionList_->setItems(ordered);
}

QStringList QZOROrderedListWidget::selection() const
{
    return selectionList_->items();
}

void QZOROrderedListWidget::setInvalidItems(const QStringList &names, const QString &toolTip)
{
    choiceList_->setInvalidItems(names, toolTip);
    selectionList_->setInvalidItems(names, toolTip);
}

void QZOROrderedListWidget::setChoiceListGroupTitle(const QString &title)
{
    choiceGroup_->setTitle(title);
}

void QZOROrderedListWidget::setSelectionListGroupTitle(const QString &title)
{
    selectionGroup_->setTitle(title);
}

void QZOROrderedListWidget::updateSelection()
{
    updateSelectionList();
}

// With c, a on the right and a, b checked on the left, c is removed and b appended, giving a, b.
// Refilling the right list from the left one would lose the order the user gave it.
void QZOROrderedListWidget::updateSelectionList()
{
    const QStringList current = selectionList_->items();
    const QStringList chosen = choiceList_->selection();
    const QSet<QString> chosenSet(chosen.cbegin(), chosen.cend());
    QStringList gone;
    for (const QString &item : current)
        if (!chosenSet.contains(item))
            gone << item;
    if (!gone.isEmpty())
        selectionList_->removeItems(gone);
    const QStringList kept = selectionList_->items();
    const QSet<QString> present(kept.cbegin(), kept.cend());
    for (const QString &key : chosen)
        if (!present.contains(key))
            selectionList_->addItem(key);
}

void QZOROrderedListWidget::updateChoiceList()
{
    // Both lists are copied before the first toggle. Should a toggle signal a change,
    // updateSelectionList() can alter the right list in between, and the loop must still work from
    // the state the user left.
    const QStringList kept = selectionList_->items();
    const QSet<QString> present(kept.cbegin(), kept.cend());
    const QStringList checked = choiceList_->selection();
    for (const QString &key : checked)
        if (!present.contains(key))
            choiceList_->toggleItem(key);
}

// Each key must be checked at the time of the call, since toggling an unchecked one would check
// it.
void QZOROrderedListWidget::removeItemsFromChoiceList(const QStringList &keys)
{
    for (const QString &key : keys)
        choiceList_->toggleItem(key);
}

void QZOROrderedListWidget::handleListAttribute(const QString &key, bool checked, int row)
{
    if (!checked || !key.contains(QLatin1String("{}")))
        return;
    // Has to come before listElement(), because a subclass may note here how the elements are to
    // be written.
    const QString attribute = listAttribute(key);
    if (!attribute.isEmpty()) {
        QZORMultiListPromptDlg prompt(title_, {attribute}, false, this);
        if (prompt.exec() == QDialog::Accepted) {
            ItemProperties element;
            element.icon = QZORThemedIcon(QStringLiteral(":/images/attributereference.png"));
            element.sortKey = 1;
            int at = row;
            const QStringList elements = prompt.selectedListAttributes();
            for (const QString &chosen : elements) {
                const QString name = listElement(chosen);
                // Only a new element moves the insert position: with a click at row 4 and three
                // picks, one of them already listed, the two new ones go in at rows 4 and 5. The
                // listed one is just checked.
                if (!choiceList_->containsItem(name))
                    choiceList_->insertItem(at++, name, &element);
                choiceList_->setCheckState(name, Qt::Checked);
            }
        }
    }
    // Reached on Cancel and for an empty attribute as well, so the list attribute does not stay
    // checked.
    choiceList_->setCheckState(key, Qt::Unchecked);
}

QZOROrderedAttributeListWidget::QZOROrderedAttributeListWidget(const QString &title, QWidget *parent)
    : QZOROrderedListWidget(title, parent)
{
    setChoiceListGroupTitle(tr("Available attributes"));
    setSelectionListGroupTitle(tr("Selected attributes"));
}

// The name is a copy, so the extraction can work on it without touching the caller's string. Its
// answer is kept for the listElement() calls that follow.
QString QZOROrderedAttributeListWidget::listAttribute(QString name)
{
    expression_ = ui::param::model::Parameter::extractAttributeFromAtValueExpression(name);
    return name;
}

QString QZOROrderedAttributeListWidget::listElement(const QString &element)
{
    return expression_ ? valueExpression(element) : element;
}

QZOROrderedItemListWidget::QZOROrderedItemListWidget(const QString &title, QWidget *parent)
    : QZOROrderedListWidget(title, parent)
{}

QString QZOROrderedItemListWidget::listAttribute(QString name)
{
    return ui::param::model::Parameter::extractAttributeFromAtValueExpression(name) ? name : QString();
}

QString QZOROrderedItemListWidget::listElement(const QString &element)
{
    return valueExpression(element);
}
