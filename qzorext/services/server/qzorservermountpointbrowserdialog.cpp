/*
 * Frames the browser widget with a button row and closes with acceptance on OK or when an enabled
 * row is activated. The chosen place is not copied here: callers read it from browser().
 */
#include "services/server/qzorservermountpointbrowserdialog.h"

#include "services/server/qzorservermountpointbrowserwidget.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

QZORServerMountPointBrowserDialog::QZORServerMountPointBrowserDialog(QWidget *parent)
    : QZORDialog(parent)
    , browser_(new QZORServerMountPointBrowserWidget(this))
{
    setWindowTitle(tr("Shared Resource Browser"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *row = new QHBoxLayout;
    row->addWidget(addHelpButton());
    // This button is made without a parent; adding the row to the dialog's layout below makes the
    // dialog its owner.
    row->addWidget(browser_->addNewFolderButton());
    row->addStretch();
    row->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addSpacing(10);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browser_, &QZORServerMountPointBrowserWidget::itemActivated, this,
            &QZORServerMountPointBrowserDialog::onItemActivated);
    resize(480, 480);
}

void QZORServerMountPointBrowserDialog::onItemActivated(QTreeWidgetItem *item, int)
{
    // File rows are disabled while files cannot be selected, so activating one must not accept the
    // dialog.
    if (item && !item->isDisabled())
        accept();
}
