/*
 * Keeps the folders in a one-column item model, and each change of that model ends in
 * dirStringChanged with the freshly built string. The add button and a double click both go
 * through selectDirectory(), which asks, checks and reports. Text set from outside is split into
 * rows by setDirString() without that check.
 */
#include "widgets/controls/qzordiredit.h"

#include "core/qzordialoghelpers.h"
#include "widgets/dialogs/qzorfilechoosers.h"
#include "widgets/dialogs/qzormessagebox.h"
#include "widgets/itemviews/qzortableview.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QHeaderView>
#include <QStandardItemModel>

QZORDirEdit::QZORDirEdit(QWidget *parent) : QZORTableWidget(parent), model_(new QStandardItemModel(0, 1, this))
{
    model_->setHorizontalHeaderLabels({tr("Folder Name")});
    setModel(model_, nullptr);
    connectCustomAddDel(this, SLOT(on_addButton_clicked()), nullptr);
    view()->setShowGrid(false);
    view()->setAlternatingRowColors(true);
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view()->horizontalHeader()->setStretchLastSection(true);
    connect(view(), &QAbstractItemView::doubleClicked, this, &QZORDirEdit::editCell);
    // These connections make the model the one source of change notices, so the methods that alter
    // rows need not emit dirStringChanged themselves.
    connect(model_, &QAbstractItemModel::dataChanged, this, &QZORDirEdit::emitDirStringChanged);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &QZORDirEdit::emitDirStringChanged);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &QZORDirEdit::emitDirStringChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, &QZORDirEdit::emitDirStringChanged);
}

bool QZORDirEdit::isWritableFolder(const QString &folder)
{
    return !folder.contains(QLatin1Char('"')) && !folder.contains(QLatin1Char(';'));
}

QString QZORDirEdit::dirString() const
{
    // Rows C:/a, an empty one and D:/b give "C:/a";"D:/b".
    QStringList quoted;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString folder = model_->index(row, 0).data().toString();
        if (!folder.isEmpty())
            quoted.append(QLatin1Char('"') + folder + QLatin1Char('"'));
    }
    return quoted.join(QLatin1Char(';'));
}

void QZORDirEdit::setDirString(const QString &text)
{
    clearData();
    for (const QString &folder : QZORStringToList(text, QStringLiteral(";"), true, true, false, false))
        model_->appendRow(new QStandardItem(folder));
}

void QZORDirEdit::clearData()
{
    // Removing the rows instead of clearing the model keeps the column and its header label.
    model_->removeRows(0, model_->rowCount());
}

void QZORDirEdit::emitDirStringChanged()
{
    Q_EMIT dirStringChanged(dirString());
}

// `folder` goes in as the chooser's starting folder and comes back as the choice. A refused folder
// is emptied after the message, so callers see it just like no choice: false.
bool QZORDirEdit::selectDirectory(QString &folder)
{
    folder = QZORSelectDirectory(this, tr("Select Folder"), folder);
    if (!folder.isEmpty() && !isWritableFolder(folder)) {
        QZORMessageBox::showError(
            this, tr("The folder cannot be added to the list."),
            tr("Folder names holding a double quote or a semicolon are not supported: %1").arg(folder));
        folder.clear();
    }
    return !folder.isEmpty();
}

void QZORDirEdit::on_addButton_clicked()
{
    const QModelIndex current = view()->currentIndex();
    QString folder;
    if (!selectDirectory(folder))
        return;
    QModelIndex index;
    if (current.isValid()) {
        // The new folder goes above the current row. The blank row and its text are two model
        // changes, so dirStringChanged comes twice here; the blank row adds nothing to the first
        // string.
        model_->insertRow(current.row());
        index = model_->index(current.row(), current.column());
        model_->setData(index, folder, Qt::EditRole);
    } else {
        model_->appendRow(new QStandardItem(folder));
        index = model_->index(model_->rowCount() - 1, 0);
    }
    Q_EMIT directoryAdded(folder);
    view()->setCurrentIndex(index);
}

void QZORDirEdit::editCell(const QModelIndex &index)
{
    const QString current = index.isValid() ? index.data().toString() : QString();
    QString answer = current;
    // Picking the same folder again changes nothing and emits nothing.
    if (selectDirectory(answer) && answer != current)
        setData(index, answer);
}

void QZORDirEdit::setData(const QModelIndex &index, const QString &folder)
{
    if (!index.isValid())
        return;
    model_->setData(index, folder, Qt::EditRole);
    Q_EMIT directoryAdded(folder);
}
