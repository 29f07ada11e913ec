/*
 * Fills a tree with mount points at construction and fetches the contents of a row when it is
 * expanded. An expansion reaches refreshItem() through onItemExpanded(), which replaces the row's
 * children with a new listing. The hidden Qt::UserRole data links rows to server places, and both
 * destination() and setDestination() rely on it. Listings finish before setExpanded() returns,
 * which lets setDestination() walk down level by level. A new folder is created on the server
 * first and then found again through the same listing.
 */
#include "services/server/qzorservermountpointbrowserwidget.h"

#include "core/qzornumbertext.h"
#include "services/server/createmountpointfolderdialog.h"
#include "services/server/mountpointtreewidgetitem_p.h"
#include "services/server/qzorserverutil.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzormessagebox.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using ui::server::command::ListMountPointContents;

MountPointTreeWidgetItem::MountPointTreeWidgetItem(int type) : QTreeWidgetItem(type) {}

bool MountPointTreeWidgetItem::operator<(const QTreeWidgetItem &other) const
{
    // An item must not sort before itself, or the order would not be a valid one for sorting.
    if (&other == this)
        return false;
    // Kinds are compared before names, so a folder "z" comes before a file "a".
    if (type() != other.type())
        return type() == ZOR_SERVER_FOLDER;
    return QZORNaturalStringCompare(text(0), other.text(0));
}

struct QZORServerMountPointBrowserWidget::Private
{
    // Read when file rows are created; setFilesSelectable() also applies it to rows already in the
    // tree.
    bool filesSelectable = true;
    QTreeWidget *tree = nullptr;
    // A guarded pointer, because a parent gained through a layout may delete the button before
    // this widget goes; it then reads as null.
    QPointer<QZORPushButton> newFolderButton;
};

QZORServerMountPointBrowserWidget::QZORServerMountPointBrowserWidget(QWidget *parent) : QWidget(parent), d(new Private)
{
    d->tree = new QTreeWidget(this);
    d->tree->setObjectName(QStringLiteral("MountPointTree"));
    d->tree->setColumnCount(2);
    d->tree->header()->hide();
    d->tree->header()->setStretchLastSection(false);
    // The name column takes the spare width, and with the last section's stretching off the size
    // column stays at the right edge.
    d->tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->tree);
    connect(d->tree, &QTreeWidget::itemActivated, this, &QZORServerMountPointBrowserWidget::itemActivated);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this,
            &QZORServerMountPointBrowserWidget::itemSelectionChanged);
    connect(d->tree, &QTreeWidget::itemExpanded, this, &QZORServerMountPointBrowserWidget::onItemExpanded);
    refreshMountPoints();
}

// The button is still this widget's to delete while it has no parent. Once it has been laid out,
// its parent deletes it.
QZORServerMountPointBrowserWidget::~QZORServerMountPointBrowserWidget()
{
    if (d->newFolderButton && !d->newFolderButton->parent())
        delete d->newFolderButton;
}

QTreeWidget *QZORServerMountPointBrowserWidget::tree() const
{
    return d->tree;
}

QWidget *QZORServerMountPointBrowserWidget::dialogParent()
{
    // The first visible one of the widget and its ancestors (a combo box counts as visible).
    for (QWidget *w = this; w; w = w->parentWidget())
        if (w->isVisible() || qobject_cast<QZORComboBox *>(w))
            return w;
    return nullptr;
}

void QZORServerMountPointBrowserWidget::refreshMountPoints()
{
    QStringList names;
    QStringList displayNames;
    // Never the blocking path, even while nothing is shown yet (the first listing comes from the
    // constructor): a server that hangs gets the busy indicator and its Cancel.
    QWidget *parent = dialogParent();
    if (!QZORServerUtil::getMountPoints(names, displayNames, parent ? parent : this))
        return;
    // Cleared only after the server has answered, so a failed or cancelled request leaves the
    // current rows in place.
    d->tree->clear();
    // The two lists are paired by index; the double bound stops at the shorter one.
    for (int i = 0; i < names.size() && i < displayNames.size(); ++i)
        d->tree->addTopLevelItem(createMountPointItem(displayNames.at(i), names.at(i)));
    d->tree->sortItems(0, Qt::AscendingOrder);
    // Selecting a first row gives destination() a place to return before the user has clicked
    // anything.
    if (d->tree->selectedItems().isEmpty() && d->tree->topLevelItemCount() > 0)
        d->tree->setCurrentItem(d->tree->topLevelItem(0));
}

// Lists the folder again and swaps its children. Pointers to the old child rows are invalid
// afterwards, while the row itself stays; when the request fails, the old children are kept.
void QZORServerMountPointBrowserWidget::refreshItem(QTreeWidgetItem *item)
{
    if (!item || item->type() != ZOR_SERVER_FOLDER)
        return;
    // Taken before the request and made of strings, so the server is asked for a mount point and a
    // path inside it, whatever the depth of the row.
    const QZORServerMountPointItem place = mountPointItemFor(item);
    QList<ListMountPointContents::FileInfo> entries;
    QWidget *parent = dialogParent();
    if (QZORServerUtil::listMountPointContents(place.mountPoint(), place.path(), entries, parent ? parent : this)) {
        // takeChildren() detaches the rows without deleting them, so they are deleted here.
        qDeleteAll(item->takeChildren());
        for (const auto &entry : entries)
            item->addChild(createFileInfoItem(entry));
        item->sortChildren(0, Qt::AscendingOrder);
    }
    // A folder that turns out to be empty is collapsed and loses its expand arrow.
    if (item->childCount() == 0) {
        item->setExpanded(false);
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    } else {
        // Brings the arrow back for a folder that was empty before, for example after New Folder
        // has put a first subfolder into it.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

QTreeWidgetItem *QZORServerMountPointBrowserWidget::createMountPointItem(const QString &displayName,
                                                                         const QString &name)
{
    auto *item = new MountPointTreeWidgetItem(ZOR_SERVER_FOLDER);
    item->setText(0, displayName);
    item->setIcon(0, getIcon(ZOR_SERVER_FOLDER));
    item->setData(0, Qt::UserRole, name);
    // The children are unknown until the first expansion, so the arrow must be forced; without it
    // the user could not trigger the listing.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

QTreeWidgetItem *QZORServerMountPointBrowserWidget::createFileInfoItem(const ListMountPointContents::FileInfo &entry)
{
    auto *item = new MountPointTreeWidgetItem(entry.type);
    item->setText(0, entry.name);
    item->setIcon(0, getIcon(entry.type));
    item->setData(0, Qt::UserRole, entry.path);
    if (entry.type == ZOR_SERVER_FILE) {
        item->setText(1, QZORToHumanReadableBytes(entry.size));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Picks up the current setting, so files loaded after setFilesSelectable(false) come out
        // disabled like the older ones.
        item->setDisabled(!d->filesSelectable);
    } else {
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    return item;
}

QIcon QZORServerMountPointBrowserWidget::getIcon(int kind) const
{
    return style()->standardIcon(kind == ZOR_SERVER_FOLDER ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

// Turns a row into a place: the row gives the path, and its topmost ancestor gives the mount point
// and the display name. A null row gives an empty place.
QZORServerMountPointItem QZORServerMountPointBrowserWidget::mountPointItemFor(const QTreeWidgetItem *item)
{
    if (!item)
        return QZORServerMountPointItem();
    // On a top-level row Qt::UserRole holds the mount point's name and not a path, so the path is
    // left empty there.
    const QString path = item->parent() ? item->data(0, Qt::UserRole).toString() : QString();
    const QTreeWidgetItem *top = item;
    while (top->parent())
        top = top->parent();
    return QZORServerMountPointItem(top->data(0, Qt::UserRole).toString(), top->text(0), path);
}

QZORServerMountPointItem QZORServerMountPointBrowserWidget::destination() const
{
    return mountPointItemFor(d->tree->currentItem());
}

void QZORServerMountPointBrowserWidget::setDestination(const QZORServerMountPointItem &item)
{
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < d->tree->topLevelItemCount() && !row; ++i)
        if (d->tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == item.mountPoint())
            row = d->tree->topLevelItem(i);
    // Goes one level down per round and moves the selection along, so the deepest row found stays
    // selected when no child matches.
    while (row) {
        // Expanding emits itemExpanded, which loads the children before the loop below looks at
        // them. A row that is already expanded is not listed again.
        if (row->type() == ZOR_SERVER_FOLDER)
            row->setExpanded(true);
        d->tree->setCurrentItem(row);
        d->tree->scrollToItem(row, QAbstractItemView::PositionAtCenter);
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < row->childCount() && !next; ++i) {
            const QString path = row->child(i)->data(0, Qt::UserRole).toString();
            // The added slash keeps whole names apart: for "/maps/roads" the child "/maps"
            // matches, but "/map" does not.
            if (path == item.path() || item.path().startsWith(path + QLatin1Char('/')))
                next = row->child(i);
        }
        row = next;
    }
}

void QZORServerMountPointBrowserWidget::setFilesSelectable(bool selectable)
{
    d->filesSelectable = selectable;
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        pending << d->tree->topLevelItem(i);
    // Walks the loaded rows level by level. Folders and mount points are enabled whatever the
    // setting is, as they must stay open to browsing.
    while (!pending.isEmpty()) {
        QTreeWidgetItem *item = pending.takeFirst();
        item->setDisabled(item->type() == ZOR_SERVER_FILE && !selectable);
        for (int i = 0; i < item->childCount(); ++i)
            pending << item->child(i);
    }
}

QPushButton *QZORServerMountPointBrowserWidget::addNewFolderButton()
{
    if (!d->newFolderButton) {
        d->newFolderButton = new QZORPushButton(QStringLiteral("NewFolder"), tr("&New Folder..."));
        connect(d->newFolderButton, &QPushButton::clicked, this,
                &QZORServerMountPointBrowserWidget::onNewFolderButtonClicked);
    }
    return d->newFolderButton;
}

void QZORServerMountPointBrowserWidget::onItemExpanded(QTreeWidgetItem *item)
{
    refreshItem(item);
}

void QZORServerMountPointBrowserWidget::onNewFolderButtonClicked()
{
    QTreeWidgetItem *row = d->tree->currentItem();
    // With a file selected, the new folder goes beside it, into the folder that holds the file.
    if (row && row->type() != ZOR_SERVER_FOLDER)
        row = row->parent();
    const QZORServerMountPointItem place = mountPointItemFor(row);
    if (!place.isValid()) {
        QZORMessageBox::showInformation(this, tr("Select a folder, then click 'New Folder...'."));
        return;
    }
    CreateMountPointFolderDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.name();
    if (!QZORServerUtil::createMountPointFolder(place.mountPoint(), place.path(), name, dialogParent()))
        return;
    // The listing must be renewed before setDestination(), which can select only rows that are in
    // the tree. The row pointer is still good, since refreshItem() replaces children only.
    refreshItem(row);
    // With a mount point selected the path is empty, so the folder "maps" becomes "/maps"; deeper
    // down, "/maps" and "roads" give "/maps/roads".
    setDestination(
        QZORServerMountPointItem(place.mountPoint(), place.displayName(), place.path() + QLatin1Char('/') + name));
}
