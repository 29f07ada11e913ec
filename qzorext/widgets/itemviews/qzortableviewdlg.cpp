/*
 * Shows a flat list of strings as a table in an Ok/Cancel dialog and turns the table back into
 * such a list. The strings are cut into rows of columnCount_ cells in a standard item model, which
 * the table widget shows through a blank-row model. Reading the result takes the rows out of the
 * item model, so a second read gives an empty list unless the model has been filled again.
 */
#include "widgets/itemviews/qzortableviewdlg.h"

#include "models/qzorblankrowmodel.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QStandardItemModel>

// The item model must exist before setupUi() wraps it, and setupUi() must run before the connects
// because it creates the button box.
QZORTableViewDlg::QZORTableViewDlg(const QStringList &cells, const QStringList &headers, int columnCount, bool editable,
                                   const QString &title, const QString &labelText, QWidget *parent)
    : QZORDialog(parent)
    , columnCount_(columnCount)
    , editable_(editable)
    , cells_(cells)
    , headers_(headers)
    , title_(title)
    , labelText_(labelText)
{
    model_ = new QStandardItemModel(0, qMax(0, columnCount_), this);
    model_->setHorizontalHeaderLabels(headers_);
    setupUi();
    fill();
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void QZORTableViewDlg::setupUi()
{
    setWindowTitle(title_);
    auto *blankRows = new QZORBlankRowModel(this);
    blankRows->setSourceModel(model_);
    auto *label = new QZORLabel(QString(), labelText_, this);
    table_ = new QZORTableWidget(this);
    table_->setModel(blankRows, nullptr);
    table_->setNewRowPosition(QZORTableWidget::BelowCurrentAndSelect);
    table_->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->view()->verticalHeader()->hide();
    table_->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton());
    buttons->addStretch();
    buttons->addWidget(buttonBox_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    // Disables the whole table, selection included, while the dialog's buttons keep working.
    table_->setEnabled(editable_);
}

void QZORTableViewDlg::fill()
{
    model_->setRowCount(0);
    // Header labels can widen the model when there are more of them than columns; this cuts it
    // back to columnCount_.
    model_->setColumnCount(qMax(0, columnCount_));
    if (cells_.isEmpty() || columnCount_ < 1)
        return;
    // With 5 cells and 2 columns, rows start at 0, 2 and 4; the last gets one item and its second
    // cell stays null.
    for (int start = 0; start < cells_.size(); start += columnCount_) {
        QList<QStandardItem *> row;
        for (const QString &cell : cells_.mid(start, columnCount_))
            row.append(new QStandardItem(cell));
        model_->appendRow(row);
    }
}

QStringList QZORTableViewDlg::data()
{
    QStringList cells;
    while (model_->rowCount() > 0) {
        // takeRow() hands over the items, which are deleted below, and shrinks the model, so a row
        // count of 0 now marks the last row.
        QList<QStandardItem *> row = model_->takeRow(0);
        // Only the last row may be short: its missing cells are not part of the list, while
        // a cell missing inside the table reads as empty so that later cells keep their place.
        if (model_->rowCount() == 0)
            while (!row.isEmpty() && !row.last())
                row.removeLast();
        for (QStandardItem *item : qAsConst(row)) {
            cells.append(item ? item->text() : QString());
            delete item;
        }
    }
    return cells;
}

// Discards the rows in the model, edits included, and rebuilds them from the new list.
void QZORTableViewDlg::setData(const QStringList &cells, const QStringList &headers, int columnCount)
{
    cells_ = cells;
    headers_ = headers;
    columnCount_ = columnCount;
    model_->setColumnCount(qMax(0, columnCount_));
    model_->setHorizontalHeaderLabels(headers_);
    fill();
}
