/*
 * Feeds a list view from a standard item model through a proxy that sorts and filters the entries.
 * The addItem() overloads all end in the first one, which fills an entry's data roles and appends
 * it to the model. A double click reads those roles back through the proxy and emits them as an
 * insert request. A stack shows either the empty-list text or the list, and adjustSize() fits the
 * panel's height to the page shown, so addItem() and clear() both call it last.
 */
#include "widgets/panels/qzorlistviewaccordionitem.h"

#include "models/qzoraccordionproxymodel.h"
#include "models/qzoritemdatarole.h"

#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
const int kEmptyPage = 0;
const int kListPage = 1;
} // namespace

QZORListViewAccordionItem::QZORListViewAccordionItem(const QString &name, QWidget *parent,
                                                     QZORAccordionProxyModel *proxy)
    : QZORAccordionItem(parent)
    , emptyListText_(tr("No Items"))
{
    setObjectName(QStringLiteral("accordItm") + name);
    model_ = new QStandardItemModel(this);
    proxy_ = proxy ? proxy : new QZORAccordionProxyModel(this);
    proxy_->setParent(this);
    proxy_->setSourceModel(model_);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // With dynamic sorting on, one sort() call is enough: entries appended later are put in order
    // as they arrive.
    proxy_->setDynamicSortFilter(true);
    proxy_->sort(0, Qt::AscendingOrder);

    stack_ = new QStackedWidget(this);
    stack_->setContentsMargins(10, 0, 10, 0);
    listView_ = new QListView(stack_);
    listView_->setObjectName(QStringLiteral("accordItmList") + name);
    listView_->setFrameShape(QFrame::NoFrame);
    listView_->setDragDropMode(QAbstractItemView::DragOnly);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView_->setModel(proxy_);
    listView_->setContentsMargins(10, 0, 10, 0);
    listView_->setIconSize(QSize(16, 16));
    listView_->setFocusPolicy(Qt::NoFocus);
    emptyLabel_ = new QLabel(emptyListText_, stack_);
    emptyLabel_->setAlignment(Qt::AlignVCenter);
    emptyLabel_->setContentsMargins(10, 0, 10, 0);
    emptyLabel_->setEnabled(false);
    // The insertion order must match the page constants, which addItem() and adjustSize() use as
    // indexes.
    stack_->insertWidget(kEmptyPage, emptyLabel_);
    stack_->insertWidget(kListPage, listView_);
    stack_->setCurrentIndex(kEmptyPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 5);
    layout->addWidget(stack_);

    connect(listView_, &QListView::doubleClicked, this, &QZORListViewAccordionItem::onDoubleClicked);
    connect(proxy_, &QZORAccordionProxyModel::showControlCharacters, this,
            &QZORListViewAccordionItem::showControlCharacters);
}

QStandardItem *QZORListViewAccordionItem::addItem(const QIcon &icon, const QString &text, const QString &insertText,
                                                  const QString &toolTip, int cursorShift, int selectionLength,
                                                  bool autoComplete)
{
    auto *entry = new QStandardItem;
    stack_->setCurrentIndex(kListPage);
    entry->setText(text);
    if (!icon.isNull())
        entry->setIcon(icon);
    // The missing role also makes onDoubleClicked() and autoCompletionList() fall back to the
    // display text.
    if (insertText.isEmpty())
        entry->setDragEnabled(false);
    else
        entry->setData(insertText, InsertTextRole);
    // An entry with the text Absolute, the insert text abs() and no tool tip shows abs(), a blank
    // line and the hint. Without an insert text it shows just Absolute, as it cannot be dragged.
    QString tip = toolTip;
    if (tip.isEmpty())
        tip = insertText.isEmpty() ? text : insertText;
    if (!insertText.isEmpty())
        tip += QStringLiteral("\n\n") + tr("Drag or double-click to add");
    entry->setToolTip(tip);
    // A shift of 0 needs no data, because a missing role reads back as 0.
    if (cursorShift != 0)
        entry->setData(cursorShift, InsertCursorShiftRole);
    entry->setData(autoComplete, AutoCompleteRole);
    entry->setData(selectionLength, InsertSelectionLengthRole);
    // Appended once its data is complete, so the proxy places it by its final text. The returned
    // pointer holds until clear() deletes the entry.
    model_->appendRow(entry);
    adjustSize();
    return entry;
}

QStandardItem *QZORListViewAccordionItem::addItem(const QIcon &icon, const QString &text, const QString &insertText,
                                                  int cursorShift, int selectionLength, bool autoComplete)
{
    return addItem(icon, text, insertText, QString(), cursorShift, selectionLength, autoComplete);
}

QStandardItem *QZORListViewAccordionItem::addItem(const QString &text, const QString &insertText,
                                                  const QString &toolTip, int cursorShift, int selectionLength,
                                                  bool autoComplete)
{
    return addItem(QIcon(), text, insertText, toolTip, cursorShift, selectionLength, autoComplete);
}

QStandardItem *QZORListViewAccordionItem::addItem(const QString &text, const QString &insertText, int cursorShift,
                                                  int selectionLength, bool autoComplete)
{
    return addItem(QIcon(), text, insertText, QString(), cursorShift, selectionLength, autoComplete);
}

void QZORListViewAccordionItem::clear()
{
    // Pointers returned by addItem() become invalid here. With no rows left on the list page, a
    // visible panel shrinks to a height of 5.
    model_->clear();
    adjustSize();
}

int QZORListViewAccordionItem::itemCount() const
{
    return model_->rowCount();
}

void QZORListViewAccordionItem::setEmptyListString(const QString &text)
{
    emptyListText_ = text;
    emptyLabel_->setText(text);
}

void QZORListViewAccordionItem::adjustSize()
{
    // A hidden panel keeps its height; entries added meanwhile count at the next call made while
    // it is visible.
    if (!isVisible())
        return;
    int height = 0;
    if (stack_->currentIndex() == kListPage) {
        // Walks the proxy's rows, so entries filtered out take no room. Three rows of 20 give 60,
        // and the layout's bottom margin of 5 makes 65.
        for (int row = 0; row < proxy_->rowCount(); ++row)
            height += listView_->visualRect(proxy_->index(row, 0)).height();
    } else {
        height = emptyLabel_->sizeHint().height();
    }
    setFixedHeight(height + 5);
}

void QZORListViewAccordionItem::onDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    QString text = index.data(InsertTextRole).toString();
    if (text.isEmpty())
        text = index.data(Qt::DisplayRole).toString();
    Q_EMIT insertRequested(text, index.data(InsertCursorShiftRole).toInt(),
                           index.data(InsertSelectionLengthRole).toInt());
    if (QZORAccordionProxyModel::isControlCharacter(text))
        Q_EMIT showControlCharacters(true);
}

QStringList QZORListViewAccordionItem::autoCompletionList() const
{
    QStringList texts;
    // Reads the source model, so the texts keep the order in which they were added and include
    // entries the proxy filters out.
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, 0);
        if (!index.data(AutoCompleteRole).toBool())
            continue;
        const QString insert = index.data(InsertTextRole).toString();
        texts << (insert.isEmpty() ? index.data(Qt::DisplayRole).toString() : insert);
    }
    return texts;
}
