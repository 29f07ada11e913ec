/*
 * Edits a toolbar layout as a row of preview items, fed from a tree of available actions. The
 * delegate supplies the categories, the actions and the current layout, and gets the edited layout
 * back through apply(). The preview rows are the layout itself: toolBarLayout() reads identifiers
 * from them, with an empty one for a separator. Changes to the rows end in
 * onToolBarLayoutModified(), which hides placed actions in the tree and emits modified(). The
 * delegate has to be set before a layout is, since identifiers are resolved through it.
 */
#include "widgets/frames/qzoredittoolbarwidget.h"

#include "core/qzoriconcache.h"
#include "widgets/actions/qzoraction.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/frames/edittoolbardelegate_p.h"
#include "widgets/frames/qzortoolbarmanager.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kSeparatorIcon = QStringLiteral(":/images/separator.png");

// Separators and categories carry no identifier and yield an empty string.
QString identifierOf(const QTreeWidgetItem *item)
{
    return item->data(0, Qt::UserRole).toString();
}

QString identifierOf(const QListWidgetItem *item)
{
    return item->data(Qt::UserRole).toString();
}

QString captionOf(const QAction *action)
{
    if (auto *own = qobject_cast<const QZORAction *>(action))
        return own->toolbarText();
    // Drops the mnemonic marks: "&Open" becomes "Open".
    return action->text().remove(QLatin1Char('&'));
}

QToolButton *flatButton(const QString &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(QZORThemedIcon(icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace

void EditToolBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // An item view renders dragged items into a pixmap through this same delegate; painting on
    // screen has another device type and passes.
    if (skipPixmapPainting_ && painter->device() && painter->device()->devType() == QInternal::Pixmap)
        return;
    QStyledItemDelegate::paint(painter, option, index);
}

void EditToolBarDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base fills the option from the model, so the stripping must follow it. Size hints use
    // this option too, so items are measured without their text.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!iconsOnly_)
        return;
    option->features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator);
    option->text.clear();
    option->state &= ~QStyle::State_MouseOver;
}

QZOREditToolBarWidget::QZOREditToolBarWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);

    auto *previewBox = new QGroupBox(tr("Toolbar Preview (drag to re-order, double-click to remove)"), this);
    auto *previewLayout = new QVBoxLayout(previewBox);
    preview_ = new QListWidget(previewBox);
    previewLayout->addWidget(preview_);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    remove_ = flatButton(QStringLiteral(":/images/minus.png"), previewBox);
    moveUp_ = flatButton(QStringLiteral(":/images/left.png"), previewBox);
    moveDown_ = flatButton(QStringLiteral(":/images/right.png"), previewBox);
    buttons->addWidget(remove_);
    buttons->addWidget(moveUp_);
    buttons->addWidget(moveDown_);
    buttons->addStretch();
    previewLayout->addLayout(buttons);
    layout->addWidget(previewBox);

    auto *treeBox = new QGroupBox(tr("Available Actions (drag or double-click to insert)"), this);
    auto *treeLayout = new QVBoxLayout(treeBox);
    tree_ = new QTreeWidget(treeBox);
    treeLayout->addWidget(tree_);
    layout->addWidget(treeBox, 1);

    auto *appearanceBox = new QGroupBox(tr("Appearance"), this);
    auto *appearanceLayout = new QHBoxLayout(appearanceBox);
    appearanceLayout->addWidget(new QLabel(tr("Show:"), appearanceBox));
    appearance_ = new QZORComboBox(QStringLiteral("appearance"), appearanceBox);
    appearance_->addItem(tr("Icon Only"));
    appearance_->addItem(tr("Icon and Text"));
    appearance_->setCurrentIndex(1);
    appearanceLayout->addWidget(appearance_, 1);
    layout->addWidget(appearanceBox);

    // Stays valid when the tree is cleared, so it is fetched once.
    root_ = tree_->invisibleRootItem();
    tree_->setHeaderHidden(true);
    tree_->setDragDropMode(QAbstractItemView::DragOnly);
    tree_->setIconSize(QSize(24, 24));
    // A view does not own its delegate; the parent given here deletes it.
    tree_->setItemDelegate(new EditToolBarDelegate(tree_));

    preview_->setDragEnabled(true);
    preview_->setDragDropMode(QAbstractItemView::DragDrop);
    // Makes a drag inside the preview move an item instead of copying it.
    preview_->setDefaultDropAction(Qt::MoveAction);
    preview_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    preview_->setFlow(QListView::LeftToRight);
    preview_->setWrapping(false);
    preview_->setIconSize(QSize(24, 24));
    auto *previewDelegate = new EditToolBarDelegate(preview_);
    previewDelegate->setIconsOnly(true);
    preview_->setItemDelegate(previewDelegate);
    setAcceptDrops(true);

    connect(remove_, &QToolButton::clicked, this, &QZOREditToolBarWidget::onRemoveClicked);
    connect(moveUp_, &QToolButton::clicked, this, &QZOREditToolBarWidget::onMoveUpClicked);
    connect(moveDown_, &QToolButton::clicked, this, &QZOREditToolBarWidget::onMoveDownClicked);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &QZOREditToolBarWidget::onItemDoubleClicked);
    connect(preview_, &QListWidget::itemDoubleClicked, this, &QZOREditToolBarWidget::onRemoveClicked);
    // A drop from the tree first inserts a bare row and then fills in its data, so the identifier
    // arrives with itemChanged, after rowsInserted.
    connect(preview_, &QListWidget::itemChanged, this, &QZOREditToolBarWidget::onToolBarLayoutModified);
    connect(preview_->model(), &QAbstractItemModel::rowsInserted, this,
            &QZOREditToolBarWidget::onToolBarLayoutModified);
    connect(preview_->model(), &QAbstractItemModel::rowsRemoved, this, &QZOREditToolBarWidget::onToolBarLayoutModified);
    connect(appearance_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QZOREditToolBarWidget::onToolButtonStyleIndexChanged);
}

void QZOREditToolBarWidget::setDelegate(IEditToolBarDelegate *delegate)
{
    // Setting the same delegate again does not reread its actions. The pointer must stay valid
    // while it is set.
    if (delegate == delegate_)
        return;
    delegate_ = delegate;
    // The tree comes before the preview, because filling the preview hides the placed actions in
    // the tree.
    rebuildTree();
    fillPreview(delegate_ ? delegate_->toolBarLayout() : QStringList());
    setToolButtonStyle(toolButtonStyle());
}

void QZOREditToolBarWidget::setToolBarLayout(const QStringList &layout)
{
    fillPreview(layout);
    // Unlike edits by the user, which only emit modified(), this writes to the delegate at once.
    // The layout is read back from the preview, so identifiers that gave no item are dropped.
    apply();
}

// Rows run from left to right: an open action, a separator and a save action give three entries,
// the middle one empty.
QStringList QZOREditToolBarWidget::toolBarLayout() const
{
    QStringList layout;
    for (int row = 0; row < preview_->count(); ++row)
        layout.append(identifierOf(preview_->item(row)));
    return layout;
}

void QZOREditToolBarWidget::apply()
{
    if (delegate_)
        delegate_->setToolBarLayout(toolBarLayout());
}

Qt::ToolButtonStyle QZOREditToolBarWidget::toolButtonStyle() const
{
    return appearance_->currentIndex() == 0 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon;
}

void QZOREditToolBarWidget::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    // The preview shows bare icons whatever the choice: it lays out buttons, not their captions.
    static_cast<EditToolBarDelegate *>(preview_->itemDelegate())->setIconsOnly(true);
    // A style other than icon-only selects the second entry. A changed index calls this method
    // again through onToolButtonStyleIndexChanged(), where the index is already equal and no
    // further signal comes.
    appearance_->setCurrentIndex(style == Qt::ToolButtonIconOnly ? 0 : 1);
}

void QZOREditToolBarWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == preview_)
        event->acceptProposedAction();
}

void QZOREditToolBarWidget::dropEvent(QDropEvent *event)
{
    // Takes a preview item dropped beside the list. The accepted action is reported to the
    // preview, which removes the dragged row if it was a move. Drags from the tree are not
    // accepted here.
    if (event->source() == preview_)
        event->acceptProposedAction();
}

void QZOREditToolBarWidget::setVisible(bool visible)
{
    // Read before the base call, which changes the visibility.
    const bool showing = visible && !isVisible();
    QWidget::setVisible(visible);
    if (showing)
        preview_->setMaximumHeight(preview_->sizeHintForRow(0) + 8 + preview_->height()
                                   - preview_->viewport()->height());
}

void QZOREditToolBarWidget::rebuildTree()
{
    tree_->clear();
    if (!delegate_)
        return;
    // Stays the first child; having no identifier, it is never hidden and can be inserted
    // repeatedly.
    auto *separator = new QTreeWidgetItem(root_, {tr("<separator>")});
    separator->setIcon(0, QZORThemedIcon(kSeparatorIcon));
    QFont italic = separator->font(0);
    italic.setItalic(true);
    separator->setFont(0, italic);

    const QStringList categories = delegate_->categories();
    for (const QString &category : categories) {
        // Created outside the tree, so that a category left without actions can simply be deleted.
        auto *categoryItem = new QTreeWidgetItem({category});
        // Neither selectable nor draggable; onItemDoubleClicked() relies on this to skip
        // categories.
        categoryItem->setFlags(Qt::ItemIsEnabled);
        const QStringList identifiers = delegate_->actions(category);
        for (const QString &identifier : identifiers) {
            const QAction *action = delegate_->action(identifier);
            // The preview shows bare icons, so an action without one could not be seen there.
            if (!action || action->icon().isNull())
                continue;
            auto *child = new QTreeWidgetItem(categoryItem, {captionOf(action)});
            child->setToolTip(0, captionOf(action));
            child->setIcon(0, action->icon());
            // The object name serves as identifier from here on, so the delegate's action() must
            // find the action by it.
            child->setData(0, Qt::UserRole, action->objectName());
        }
        if (categoryItem->childCount() == 0)
            delete categoryItem;
        else
            root_->addChild(categoryItem);
    }
    if (root_->childCount() > 1)
        root_->child(1)->setExpanded(true);
}

// Returns an item the caller must add or delete, or null for an action without an icon or an
// unknown identifier. An empty identifier that matches no action becomes a separator.
QListWidgetItem *QZOREditToolBarWidget::previewItem(const QString &identifier) const
{
    const QAction *action = delegate_ ? delegate_->action(identifier) : nullptr;
    if (action) {
        if (action->icon().isNull())
            return nullptr;
        auto *item = new QListWidgetItem(action->icon(), action->iconText());
        item->setTextAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        item->setToolTip(action->toolTip());
        item->setData(Qt::UserRole, action->objectName());
        return item;
    }
    if (identifier.isEmpty())
        return new QListWidgetItem(QZORThemedIcon(kSeparatorIcon), QString());
    return nullptr;
}

void QZOREditToolBarWidget::fillPreview(const QStringList &layout)
{
    preview_->clear();
    for (const QString &identifier : layout)
        if (QListWidgetItem *item = previewItem(identifier))
            preview_->addItem(item);
    // Clearing the list resets its model without rowsRemoved, so an empty layout would otherwise
    // go unreported. Each added item has emitted modified() already; listeners must cope with
    // several signals per fill.
    onToolBarLayoutModified();
}

void QZOREditToolBarWidget::onItemDoubleClicked(QTreeWidgetItem *item, int)
{
    if (!delegate_ || !item || !(item->flags() & Qt::ItemIsSelectable))
        return;
    QListWidgetItem *inserted = previewItem(identifierOf(item));
    if (!inserted)
        return;
    const int current = preview_->currentRow();
    // Inserts after the current row, or at the end when there is none: with row 1 current, the
    // item lands at row 2. It then becomes current, so repeated double-clicks keep their order.
    preview_->insertItem(current < 0 ? preview_->count() : current + 1, inserted);
    preview_->setCurrentItem(inserted);
    preview_->scrollToItem(inserted, QAbstractItemView::PositionAtCenter);
}

void QZOREditToolBarWidget::onRemoveClicked()
{
    // takeItem() hands over ownership, hence the delete. Without a current row it returns null and
    // nothing happens.
    delete preview_->takeItem(preview_->currentRow());
}

void QZOREditToolBarWidget::moveCurrent(int by)
{
    const int row = preview_->currentRow();
    const int target = row + by;
    // Stops at both ends: row 0 moved by -1 gives target -1 and stays.
    if (row < 0 || target < 0 || target >= preview_->count())
        return;
    QListWidgetItem *item = preview_->takeItem(row);
    // The target needs no correction after the removal: of four rows, row 1 moved by 1 goes in at
    // 2 among the remaining three, one place further. The removal and the insertion each emit
    // modified(), the first with the item absent.
    preview_->insertItem(target, item);
    preview_->setCurrentItem(item);
}

void QZOREditToolBarWidget::onMoveUpClicked()
{
    moveCurrent(-1);
}

void QZOREditToolBarWidget::onMoveDownClicked()
{
    moveCurrent(1);
}

void QZOREditToolBarWidget::onToolBarLayoutModified()
{
    const QStringList layout = toolBarLayout();
    const QSet<QString> placed(layout.begin(), layout.end());
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const QString identifier = identifierOf(*it);
        // Placed actions are hidden so that the tree offers each one only while it is not in the
        // toolbar; removing it from the preview shows it again.
        if (!identifier.isEmpty())
            (*it)->setHidden(placed.contains(identifier));
    }
    Q_EMIT modified();
}

void QZOREditToolBarWidget::onToolButtonStyleIndexChanged(int index)
{
    setToolButtonStyle(index == 0 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}
