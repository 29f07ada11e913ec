/*
 * Builds a column of collapsible panels in which the check state of a category button drives the
 * visibility of the item below it. addItem creates the button, wires the two together and passes
 * the item's signals on as the accordion's own. categories_ and items_ grow together, so the same
 * index names a button and its panel, which loadState and saveState rely on.
 */
#include "widgets/panels/qzoraccordion.h"

#include "widgets/controls/qzorlabel.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QPainter>
#include <QSettings>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <memory>

namespace {
const QString kGroup = QStringLiteral("GUI");
const QString kKey = QStringLiteral("ExpandedAccordionItems");
} // namespace

QZORAccordionItem::QZORAccordionItem(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void QZORAccordionItem::textLengthChanged(int) {}

bool QZORAccordionItem::canClose(QString &) const
{
    return true;
}

bool QZORAccordionItem::canLoadState() const
{
    return true;
}

void QZORAccordionItem::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Covers hiding, and showing while a parent is still hidden, when no show event arrives yet.
    adjustSize();
}

void QZORAccordionItem::showEvent(QShowEvent *)
{
    adjustSize();
}

void QZORAccordionCategory::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton button;
    initStyleOption(&button);
    // The bevel is drawn raised and without focus whether the category is open or not; only the
    // arrow tells the state.
    button.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_HasFocus);
    button.features = QStyleOptionButton::None;
    style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);

    QStyleOption arrow(1);
    arrow.palette = palette();
    arrow.rect = QRect(4, (height() - 9) / 2, 9, 9);
    arrow.state = QStyle::State_Children;
    if (isChecked())
        arrow.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &arrow, &painter, this);

    // The arrow takes x 4 to 12, the text starts at 18, and 4 pixels stay free at the right. A
    // title that is too long loses its middle.
    const QRect textRect(18, 0, width() - 22, height());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect.width());
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                          QPalette::NoRole);
}

QZORAccordion::QZORAccordion(QWidget *parent) : QScrollArea(parent)
{
    dragHint_ = new QZORLabel(QStringLiteral("DragHintLabel"),
                              tr("<br>Expand categories to see items.<br>Drag or double-click an item<br>to add the "
                                 "corresponding text.<br>"));
    dragHint_->setAlignment(Qt::AlignHCenter);
    dragHint_->setEnabled(false);
    auto *content = new QWidget;
    content->setBackgroundRole(QPalette::Base);
    layout_ = new QVBoxLayout(content);
    layout_->setObjectName(QStringLiteral("AccordionLayout"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The hint has the only stretch factor and stays the last entry; addItem relies on that to
    // find its insertion place.
    layout_->addWidget(dragHint_, 1, Qt::AlignCenter);
    setWidget(content);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
}

void QZORAccordion::addItem(QZORAccordionItem *item)
{
    auto *category = new QZORAccordionCategory(item->name(), this);
    category->setObjectName(QStringLiteral("accordcategory") + item->name());
    category->setCheckable(true);
    category->setChecked(true);
    category->setFixedHeight(category->fontMetrics().height() + 4);
    category->setFocusPolicy(Qt::NoFocus);
    category->setChecked(false);

    const int hint = layout_->count() - 1;
    // Both go in at the hint's index, the item first, so the category pushes it down. With the
    // hint at 2, the result is category 2, item 3, hint 4.
    layout_->insertWidget(hint, item);
    layout_->insertWidget(hint, category);
    item->hide();

    // The 18 pixels are the text's left offset in paintEvent, and a tenth is added as slack: a
    // title 100 wide asks for 129. The minimum width only grows.
    const int titleWidth = int((category->fontMetrics().horizontalAdvance(item->name()) + 18) * 1.1);
    if (titleWidth > minimumWidth_) {
        minimumWidth_ = titleWidth;
        updateGeometry();
    }
    extraHeight_ += category->fontMetrics().height();

    // Connected once the button is unchecked and the item hidden, so the two start in step and the
    // setup above does not reach the item.
    connect(category, &QPushButton::toggled, item, &QZORAccordionItem::setVisible);
    connect(item, &QZORAccordionItem::insertRequested, this, &QZORAccordion::insertRequested);
    connect(item, &QZORAccordionItem::showControlCharacters, this, &QZORAccordion::showControlCharacters);
    categories_ << category;
    items_ << item;
}

QStringList QZORAccordion::autoCompletionList() const
{
    QStringList texts;
    for (const QZORAccordionItem *item : items_)
        texts << item->autoCompletionList();
    return texts;
}

QList<QPair<QString, QString>> QZORAccordion::getItemHelpContexts() const
{
    QList<QPair<QString, QString>> contexts;
    for (const QZORAccordionItem *item : items_)
        if (!item->helpContext().isEmpty())
            contexts << qMakePair(item->helpContext(), item->name());
    return contexts;
}

void QZORAccordion::textLengthChanged(int length)
{
    for (QZORAccordionItem *item : qAsConst(items_))
        item->textLengthChanged(length);
}

QSize QZORAccordion::minimumSizeHint() const
{
    return QSize(qMax(dragHint_->minimumWidth(), minimumWidth_), dragHint_->minimumHeight() + extraHeight_);
}

void QZORAccordion::loadState()
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
    settings->beginGroup(kGroup);
    const QStringList open = settings->value(kKey).toStringList();
    settings->endGroup();
    // Loading only opens panels: a category already open stays open even if its title is not
    // stored. Checking the button shows the item through the toggled connection.
    for (int i = 0; i < categories_.size(); ++i)
        if (items_.at(i)->canLoadState() && open.contains(categories_.at(i)->text()))
            categories_.at(i)->setChecked(true);
}

void QZORAccordion::saveState()
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
    settings->beginGroup(kGroup);
    // The stored list is edited, not replaced, so titles that belong to other accordions survive.
    // With A and X stored, A closed here and B open, the result is X and B.
    QStringList open = settings->value(kKey).toStringList();
    for (int i = 0; i < categories_.size(); ++i) {
        const QString title = categories_.at(i)->text();
        // An item that refuses state loading also has its title removed from the list, even while
        // it is open.
        if (items_.at(i)->canLoadState() && categories_.at(i)->isChecked())
            open << title;
        else
            open.removeAll(title);
    }
    // An open title that was already stored has just been appended a second time.
    open.removeDuplicates();
    settings->setValue(kKey, open);
    settings->endGroup();
}
