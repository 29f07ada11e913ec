/*
 * Shows a list of strings in a table, either read-only or editable with an import button, as the
 * options decide at construction. The string list model holds the data, and the methods work on it
 * directly even when the table looks at it through another model. Adding, removing, moving and
 * importing end in updateItemValidity(), which works out again which rows carry the invalid mark.
 */
#include "forms/selection/qzorlistwidgetex.h"

#include "models/qzorblankrowmodel.h"
#include "models/qzorstringlistmodel.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/dialogs/qzorfilechoosers.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QFile>
#include <QHeaderView>
#include <QSet>
#include <QTableView>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

QZORListWidgetEx::QZORListWidgetEx(WigdetOptions options, QWidget *parent) : QWidget(parent), options_(options)
{
    model_ = new QZORStringListModel(this);
    // Needs model_ to exist already, and creates the table and the optional button that the
    // connections below use.
    setupUi();
    connect(table_, &QZORTableWidget::rowsRemoved, this, &QZORListWidgetEx::dataChanged);
    // The button exists just in the import mode.
    if (importButton_)
        connect(importButton_, &QAbstractButton::clicked, this, &QZORListWidgetEx::importItems);
    connect(table_, &QZORTableWidget::rowMoved, this, &QZORListWidgetEx::onRowMoved);
    table_->setAddRemoveButtonsVisible(false);
}

void QZORListWidgetEx::setupUi()
{
    table_ = new QZORTableWidget(this);
    table_->view()->horizontalHeader()->hide();
    if (options_ == EditableWithImport) {
        // The table gets the blank row model, with model_ as its source. Row numbers used
        // elsewhere in this class refer to model_, not to this wrapper.
        auto *blank = new QZORBlankRowModel(this);
        blank->setSourceModel(model_);
        table_->setModel(blank);
        importButton_ = new QZORPushButton(QStringLiteral("Import"), tr("Import..."), this);
        table_->addButton(importButton_);
    } else {
        table_->setModel(model_);
        if (QToolButton *insert = table_->toolButton(QZORTableWidget::InsertButton))
            insert->hide();
        // Cells cannot be edited in this mode, and several rows can be selected at once.
        table_->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
}

QStringList QZORListWidgetEx::items() const
{
    return model_->stringList();
}

void QZORListWidgetEx::setItems(const QStringList &items)
{
    model_->setStringList(items);
}

void QZORListWidgetEx::addItem(const QString &item)
{
    const int row = model_->rowCount();
    // The text is written just when the model accepted the new row.
    if (model_->insertRows(row, 1))
        model_->setData(model_->index(row, 0), item);
    updateItemValidity();
}

void QZORListWidgetEx::removeItems(const QStringList &items)
{
    const QSet<QString> gone(items.cbegin(), items.cend());
    // Goes from the bottom up, since removing a row shifts the ones below it. Repeats go too:
    // removing "b" from a, b, b deletes row 2, then row 1.
    for (int row = model_->rowCount() - 1; row >= 0; --row)
        if (gone.contains(model_->index(row, 0).data().toString()))
            model_->removeRows(row, 1);
    updateItemValidity();
}

void QZORListWidgetEx::setInvalidItems(const QStringList &items, const QString &toolTip)
{
    invalidItems_ = items;
    invalidToolTip_ = toolTip;
}

void QZORListWidgetEx::onRowMoved(int, int)
{
    // Moving a row can change which of several equal texts comes first, and that is the one
    // marked.
    updateItemValidity();
}

// Marks the first occurrence of an invalid text and leaves its repeats plain. With the list x, y,
// x and x invalid, row 0 is coloured and row 2 is cleared.
void QZORListWidgetEx::updateItemValidity()
{
    const QSet<QString> invalid(invalidItems_.cbegin(), invalidItems_.cend());
    const QColor colour = toQColor(QZORThemeSettings::instance()->invalidRed());
    QSet<QString> seen;
    const QStringList strings = model_->stringList();
    for (int row = 0; row < strings.size(); ++row) {
        const QString &text = strings.at(row);
        const QModelIndex index = model_->index(row, 0);
        const bool first = !seen.contains(text);
        seen.insert(text);
        if (first && invalid.contains(text)) {
            model_->setData(index, colour, Qt::BackgroundRole);
            model_->setData(index, invalidToolTip_, Qt::ToolTipRole);
        } else {
            // Clearing the other rows removes marks they may still carry from an earlier order or
            // an earlier set of invalid texts.
            model_->removeData(index, Qt::BackgroundRole);
            model_->removeData(index, Qt::ToolTipRole);
        }
    }
    table_->view()->viewport()->update();
}

void QZORListWidgetEx::importItems()
{
    // An empty path means no file was chosen, and the list stays as it is.
    const QString file = QZORSelectFileToOpen(this, tr("Import"), QString(), tr("Text Files (*.txt);;All Files (*)"));
    if (file.isEmpty())
        return;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&input);
    // Starts from the present items, so an import adds to the list instead of replacing it. Lines
    // are trimmed, blank ones skipped and repeats kept: the lines "a", "" and " b " imported into
    // a list holding x give x, a, b.
    QStringList strings = model_->stringList();
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (!line.isEmpty())
            strings << line;
    }
    // The combined list is set once after reading, not line by line, and the marks are then worked
    // out over old and new items together.
    model_->setStringList(strings);
    updateItemValidity();
}
