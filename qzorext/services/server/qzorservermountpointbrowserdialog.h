#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

class QTreeWidgetItem;
class QZORServerMountPointBrowserWidget;

// "Shared Resource Browser": the browser widget with New Folder, OK and Cancel; activating an
// enabled row accepts. The dialog owns its browser.
class QZOREXT_EXPORT QZORServerMountPointBrowserDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORServerMountPointBrowserDialog(QWidget *parent = nullptr);
    QZORServerMountPointBrowserWidget *browser() const { return browser_; }

private Q_SLOTS:
    void onItemActivated(QTreeWidgetItem *item, int column);

private:
    QZORServerMountPointBrowserWidget *browser_;
};
