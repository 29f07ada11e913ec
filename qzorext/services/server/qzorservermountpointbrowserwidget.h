#pragma once

#include "qzorext_export.h"
#include "services/server/qzorservermountpointitem.h"

#include <uiserver/commands.h>

#include <QScopedPointer>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// A tree of the logged-in server's shared resources: mount points, then folders and files
// fetched each time a row is expanded. The server is asked through QZORServerUtil; while the
// widget is not visible the requests run without a progress dialog and show no error. GUI
// thread only.
class QZOREXT_EXPORT QZORServerMountPointBrowserWidget : public QWidget
{
    Q_OBJECT

public:
    // Loads the mount points at once.
    explicit QZORServerMountPointBrowserWidget(QWidget *parent = nullptr);
    ~QZORServerMountPointBrowserWidget() override;

    // The place of the current row; empty when there is none.
    QZORServerMountPointItem destination() const;
    // Selects the place, loading folders on the way; the nearest existing ancestor when the
    // folder is gone; nothing for an unknown mount point.
    void setDestination(const QZORServerMountPointItem &item);
    // Whether file rows are enabled, now and for rows loaded later.
    void setFilesSelectable(bool selectable);
    // The "New Folder..." button, made on the first call; the caller lays it out (and owns it
    // once it has a parent).
    QPushButton *addNewFolderButton();
    QTreeWidget *tree() const;

Q_SIGNALS:
    void itemActivated(QTreeWidgetItem *item, int column);
    void itemSelectionChanged();

private Q_SLOTS:
    void onItemExpanded(QTreeWidgetItem *item);
    void onNewFolderButtonClicked();

private:
    void refreshMountPoints();
    void refreshItem(QTreeWidgetItem *item);
    QTreeWidgetItem *createMountPointItem(const QString &displayName, const QString &name);
    QTreeWidgetItem *createFileInfoItem(const ui::server::command::ListMountPointContents::FileInfo &entry);
    QIcon getIcon(int kind) const;
    static QZORServerMountPointItem mountPointItemFor(const QTreeWidgetItem *item);
    QWidget *dialogParent();

    struct Private;
    QScopedPointer<Private> d;
};
