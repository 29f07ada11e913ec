/*
 * Builds a small modal-style form of two spin boxes over an Ok and Cancel row, and lets the caller
 * read both numbers from the boxes.
 */
#include "editors/richtext/qzortableinsertdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

QZORTableInsertDlg::QZORTableInsertDlg(QWidget *parent) : QZORDialog(parent)
{
    setupUi();
}

void QZORTableInsertDlg::setupUi()
{
    setWindowTitle(tr("Insert Table"));
    auto *grid = new QGridLayout(this);
    auto *rowsLabel = new QLabel(tr("Rows:"), this);
    rowsLabel->setAlignment(Qt::AlignCenter);
    rows_ = new QSpinBox(this);
    // No range is set, so QSpinBox's own 0 to 99 applies and a caller can get 0 rows or columns.
    // The values stay readable after Cancel too, so the dialog's result has to be checked first.
    rows_->setValue(2);
    auto *colsLabel = new QLabel(tr("Columns:"), this);
    colsLabel->setAlignment(Qt::AlignCenter);
    cols_ = new QSpinBox(this);
    cols_->setValue(2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    grid->addWidget(rowsLabel, 0, 0);
    grid->addWidget(rows_, 0, 1);
    grid->addWidget(colsLabel, 0, 2);
    grid->addWidget(cols_, 0, 3);
    grid->addWidget(buttons, 1, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORTableInsertDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QZORTableInsertDlg::reject);
    rows_->setFocus();
}

int QZORTableInsertDlg::rows() const
{
    return rows_->value();
}

int QZORTableInsertDlg::cols() const
{
    return cols_->value();
}
