/*
 * Shows header names and values in a two-column item model and keeps problem marks on it up to
 * date. Edits and row removals lead to markProblems(), which asks rowProblems() for one text per
 * row and writes it as a tool tip. Those writes change items too, so the marking_ flag keeps them
 * from counting as edits. problems() runs the same check afresh, so its result does not depend on
 * the marks.
 */
#include "forms/qzorhttpheadertable.h"

#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QSet>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

struct StockHeader
{
    const char *name;
    const char *value;
};

// Missing headers are appended in this order.
const StockHeader kStockHeaders[] = {
    {"Content-Type", "application/x-www-form-urlencoded"},
    {"Content-Language", "en-US"},
    {"Accept", "application/json"},
};

// A header name is a token: visible ASCII without separators.
bool isToken(const QString &name)
{
    static const QString separators = QStringLiteral("()<>@,;:\\\"/[]?={} \t");
    for (const QChar c : name) {
        if (c.unicode() <= 32 || c.unicode() >= 127 || separators.contains(c))
            return false;
    }
    return true;
}

} // namespace

QZORHttpHeaderTable::QZORHttpHeaderTable(QWidget *parent) : QWidget(parent)
{
    setupUI();
}

void QZORHttpHeaderTable::setupUI()
{
    headerGroup_ = new QZORDisclosureGroupBox(tr("HTTP Headers"), this);
    auto *groupLayout = new QVBoxLayout(headerGroup_);
    table_ = new QZORTableWidget(headerGroup_);
    model_ = new QStandardItemModel(table_);
    model_->setHorizontalHeaderLabels({tr("Name"), tr("Value")});
    connect(model_, &QStandardItemModel::itemChanged, this, [this] {
        // The marks themselves change items; they are not the user's edits.
        if (marking_)
            return;
        // Marks are refreshed before the signal, so a listener finds the table already up to date.
        markProblems();
        Q_EMIT modified();
    });
    // Removing a row can cure another one: when the first of two equal names goes, the second is
    // no longer a duplicate.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &QZORHttpHeaderTable::markProblems);
    table_->setModel(model_);
    table_->setNewRowPosition(QZORTableWidget::BelowCurrentAndSelect);
    groupLayout->addWidget(table_);
    headerGroup_->setIsOpen(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headerGroup_);
}

void QZORHttpHeaderTable::setValues(const QStringList &names, const QStringList &values, bool readOnly)
{
    model_->setRowCount(0);
    // Stops at the shorter list, so three names with two values give two rows.
    for (int i = 0; i < names.size() && i < values.size(); ++i) {
        model_->insertRow(i);
        const int last = model_->rowCount() - 1;
        model_->setData(model_->index(last, 0), names.at(i), Qt::EditRole);
        model_->setData(model_->index(last, 1), values.at(i), Qt::EditRole);
    }
    for (const StockHeader &stock : kStockHeaders) {
        const QString name = QString::fromLatin1(stock.name);
        if (!names.contains(name))
            model_->appendRow({new QStandardItem(name), new QStandardItem(QString::fromLatin1(stock.value))});
    }
    // Locking comes after the stock rows are appended, so they are locked as well. No unlocking
    // branch is needed, because the rows are created anew on each call and new items are editable.
    if (readOnly) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                QStandardItem *item = model_->item(row, column);
                // A cell without an item has no flag to clear, so it gets an empty item first.
                if (!item) {
                    item = new QStandardItem;
                    model_->setItem(row, column, item);
                }
                item->setEditable(false);
            }
        }
    }
    table_->setAddRemoveButtonsVisible(!readOnly);
    table_->setMoveButtonsVisible(!readOnly, true);
    // A final pass checks the complete table, stock rows included.
    markProblems();
}

void QZORHttpHeaderTable::getValues(QStringList &names, QStringList &values) const
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        // A cell without an item reads as an empty string, so both lists grow by one per row and
        // stay parallel.
        names.append(model_->index(row, 0).data(Qt::EditRole).toString());
        values.append(model_->index(row, 1).data(Qt::EditRole).toString());
    }
}

// The first failing test names the problem, so a row has at most one text. Names are compared in
// lower case and the earlier row keeps its place: with "Accept" in row 0 and "accept" in row 1,
// row 1 is reported.
QVector<QString> QZORHttpHeaderTable::rowProblems() const
{
    QVector<QString> found(model_->rowCount());
    QSet<QString> seen;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString name = model_->index(row, 0).data(Qt::EditRole).toString();
        const QString value = model_->index(row, 1).data(Qt::EditRole).toString();
        if (name.isEmpty())
            found[row] = tr("the header has no name");
        else if (!isToken(name))
            found[row] = tr("the name '%1' holds characters a header name cannot have").arg(name);
        else if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
            found[row] = tr("the value of '%1' holds a line break").arg(name);
        else if (seen.contains(name.toLower()))
            found[row] = tr("the header '%1' is given more than once").arg(name);
        // Recorded even when the row has a problem of its own, so a later row with the same name
        // still counts as a repeat.
        seen.insert(name.toLower());
    }
    return found;
}

QStringList QZORHttpHeaderTable::problems() const
{
    QStringList list;
    const QVector<QString> found = rowProblems();
    for (int row = 0; row < found.size(); ++row) {
        // Rows are counted from 1 for the user. The row number is filled in before the text, so a
        // "%1" inside a header name is not taken for a placeholder.
        if (!found.at(row).isEmpty())
            list.append(tr("Row %1: %2").arg(row + 1).arg(found.at(row)));
    }
    return list;
}

void QZORHttpHeaderTable::markProblems()
{
    marking_ = true;
    const QVector<QString> found = rowProblems();
    bool sound = true;
    for (int row = 0; row < found.size(); ++row) {
        sound = sound && found.at(row).isEmpty();
        for (int column = 0; column < 2; ++column) {
            const QModelIndex index = model_->index(row, column);
            // Writing just the tips that differ avoids needless change signals. A sound row has an
            // empty text, which also wipes a tip left from an earlier problem.
            if (index.data(Qt::ToolTipRole).toString() != found.at(row))
                model_->setData(index, found.at(row), Qt::ToolTipRole);
        }
    }
    // One bad row makes the whole group invalid; an empty table counts as valid.
    headerGroup_->setValid(sound);
    marking_ = false;
}
