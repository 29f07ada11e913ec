/*
 * Ties a range-map model to a table view with a generate button and reports edits as one line of
 * text. The model holds the rows; its data, row and reset signals reach onRangeMapChanged, which
 * realigns the default row's span and emits the serialised map. Setting the map or a column
 * delegate also runs validateModel, which passes cells through their column delegates' editors.
 */
#include "widgets/itemviews/qzorrangetable.h"

#include "widgets/controls/qzorpushbutton.h"
#include "widgets/itemviews/generaterangetabledialog_p.h"
#include "widgets/itemviews/qzorrangemapmodel_p.h"
#include "widgets/itemviews/qzorstyleditemdelegate.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <qzorcore/qzorconnect.h>

#include <QHBoxLayout>
#include <QStyleOptionViewItem>
#include <memory>

QZORRangeTable::QZORRangeTable(const QString &name, QWidget *parent) : QWidget(parent)
{
    model_ = new QZORRangeMapModel(this);
    // Comes before the connections below, so the first fill emits no rangeMapChanged.
    model_->setRangeMap(QString());
    setupUi(name);
    QZORConnect(model_, SIGNAL(dataChanged(QModelIndex, QModelIndex)), this, SLOT(onRangeMapChanged()));
    QZORConnect(model_, SIGNAL(rowsInserted(QModelIndex, int, int)), this, SLOT(onRangeMapChanged()));
    QZORConnect(model_, SIGNAL(rowsRemoved(QModelIndex, int, int)), this, SLOT(onRangeMapChanged()));
    QZORConnect(model_, SIGNAL(modelReset()), this, SLOT(onRangeMapChanged()));
    QZORConnect(generateButton_, SIGNAL(clicked()), this, SLOT(executeGenerateDialog()));
    // No signal has set the span for that first fill; the call needs view_ from setupUi.
    updateDefaultRowSpan();
}

void QZORRangeTable::setupUi(const QString &name)
{
    tableWidget_ = new QZORTableWidget(name, this);
    tableWidget_->setNewRowPosition(QZORTableWidget::BelowCurrentAndSelect);
    tableWidget_->setModel(model_);
    view_ = tableWidget_->view();
    view_->setScaleMode(QZORTableView::Scale);
    view_->setResizeMode(QZORTableView::Proportional);
    view_->setSingleClickEditEnabled(true);
    generateButton_ = new QZORPushButton(QStringLiteral("generateRangeTable"), tr("&Generate..."), tableWidget_);
    tableWidget_->addButton(generateButton_);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tableWidget_);
    tableWidget_->supportCopyPaste(QStringLiteral("RANGE_TABLE"));
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QString QZORRangeTable::rangeMap() const
{
    return model_->rangeMap();
}

void QZORRangeTable::setRangeMap(const QString &rangeMap)
{
    model_->setRangeMap(rangeMap);
    validateModel();
}

void QZORRangeTable::setHasDefaultRow(bool hasDefaultRow)
{
    model_->setHasDefaultRow(hasDefaultRow);
}

bool QZORRangeTable::hasDefaultRow() const
{
    return model_->hasDefaultRow();
}

void QZORRangeTable::setMultiBandSupport(bool multiBand)
{
    model_->setMultiBand(multiBand);
}

bool QZORRangeTable::hasMultiBandSupport() const
{
    return model_->isMultiBand();
}

void QZORRangeTable::setHeaderLabels(const QString &minimum, const QString &maximum, const QString &value)
{
    model_->setHeaderLabels({minimum, maximum, value});
}

void QZORRangeTable::setColumnDelegate(int column, QZORStyledItemDelegate *delegate)
{
    // Must precede validateModel, which looks the delegate up in the view; columns set earlier are
    // checked again too.
    view_->setItemDelegateForColumn(column, delegate);
    validateModel();
}

bool QZORRangeTable::isValid() const
{
    return model_->isValid();
}

void QZORRangeTable::onRangeMapChanged()
{
    updateDefaultRowSpan();
    Q_EMIT rangeMapChanged(rangeMap());
}

void QZORRangeTable::executeGenerateDialog()
{
    // The dialog gets the table's own model, so what it changes there comes back through the
    // signals connected in the constructor.
    GenerateRangeTableDialog dialog(model_, this);
    dialog.exec();
}

void QZORRangeTable::updateDefaultRowSpan()
{
    // The default row moves as rows come and go, so old spans are dropped first. With five rows,
    // the last being the default row, the label spans columns 0 and 1 of row 4.
    view_->clearSpans();
    if (model_->rowCount() > 0 && model_->hasDefaultRow())
        view_->setSpan(model_->rowCount() - 1, 0, 1, 2);
}

void QZORRangeTable::validateModel()
{
    // A delegate records each cell's validity as it stores the cell, so every cell of its
    // column passes once through one of its editors.
    for (int column = 0; column < model_->columnCount(); ++column) {
        // Null for a column without a delegate of its own; its cells keep their present validity.
        QAbstractItemDelegate *delegate = view_->itemDelegateForColumn(column);
        if (!delegate || model_->rowCount() == 0)
            continue;
        // One editor, made for row 0, serves the whole column and is freed before the next.
        std::unique_ptr<QWidget> editor(
            delegate->createEditor(view_->viewport(), QStyleOptionViewItem(), model_->index(0, column)));
        if (!editor)
            continue;
        // The row count is read again on each pass because the loop writes into the model it
        // walks. A write that raises dataChanged also emits rangeMapChanged.
        for (int row = 0; row < model_->rowCount(); ++row) {
            const QModelIndex index = model_->index(row, column);
            delegate->setEditorData(editor.get(), index);
            delegate->setModelData(editor.get(), model_, index);
        }
    }
}
