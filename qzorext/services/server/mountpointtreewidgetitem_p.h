#pragma once

#include <QTreeWidgetItem>

// A row of the shared-resource tree: type 1 for mount points and folders, 0 for files; column 0
// holds the name (and under Qt::UserRole the mount point's name for a top-level row, the entry's
// path for the others), column 1 a file's size. Folders sort before files, names in natural order.
class MountPointTreeWidgetItem : public QTreeWidgetItem
{
public:
    explicit MountPointTreeWidgetItem(int type);
    bool operator<(const QTreeWidgetItem &other) const override;
};
