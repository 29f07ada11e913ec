#include "widgets/itemviews/qzorselectallcheckbox.h"

#include "models/qzorrowselectmodel.h"

QZORSelectAllCheckBox::QZORSelectAllCheckBox(QWidget *parent) : QZORCheckBox(QString(), tr("Select &All"), parent)
{
    setObjectName(QStringLiteral("SelectAll"));
}

void QZORSelectAllCheckBox::setModel(QZORRowSelectModel *model)
{
    model_ = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, &QZORSelectAllCheckBox::updateState);
    connect(model, &QAbstractItemModel::rowsInserted, this, &QZORSelectAllCheckBox::updateState);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QZORSelectAllCheckBox::updateState);
    connect(model, &QAbstractItemModel::modelReset, this, &QZORSelectAllCheckBox::updateState);
    // A refiltering (invalidate) changes the shown rows through a layout change.
    connect(model, &QAbstractItemModel::layoutChanged, this, &QZORSelectAllCheckBox::updateState);
    connect(this, &QAbstractButton::clicked, this, &QZORSelectAllCheckBox::onClicked, Qt::UniqueConnection);
    // A model that dies first must not leave the box calling into it.
    connect(model, &QObject::destroyed, this, [this](QObject *gone) {
        if (model_ == gone)
            model_ = nullptr;
    });
    updateState();
}

void QZORSelectAllCheckBox::updateState()
{
    if (!model_)
        return;
    const int shown = model_->rowCount();
    if (shown == 0) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    const int checked = model_->numSelected();
    // A click from partly checked goes on to checked (clicked(true)), one from unchecked
    // passes through partly checked, which is clicked(true) too: both select all.
    if (checked == shown)
        setCheckState(Qt::Checked);
    else if (checked > 0)
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(Qt::Unchecked);
}

void QZORSelectAllCheckBox::onClicked(bool checked)
{
    if (!model_)
        return;
    if (checked)
        model_->selectAll();
    else
        model_->deselectAll();
}
