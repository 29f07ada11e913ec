/*
 * Edits reach the table through setData, which swaps a clashing name for a free one before the
 * base model stores it, while insertRows writes default texts into new rows and the append methods
 * decide when another row is due. The completeness tests pass over columns with a default, because
 * a default alone would make an untouched row look filled. The validator keeps no copy of the
 * table: each validate() reads the model's cells afresh and reports through setResult.
 */
#include "models/uniquecolumnmodel.h"

#include "models/qzoritemdatarole.h"

#include <qzorcore/qzorstringcodecs.h>

namespace {
// Entries must be lower case: getUniqueItems adds them as they stand, and setData looks them up
// with the lower-cased name.
const char *const reservedWords[] = {"input",     "output",       "group_by",    "table_def",
                                     "query_def", "factory_name", "factory_def", "feature_type"};
} // namespace

UniqueColumnModel::UniqueColumnModel(int uniqueColumn, QObject *parent)
    : QStandardItemModel(parent)
    , uniqueColumn_(uniqueColumn)
{}

void UniqueColumnModel::setDefaults(const QHash<int, QString> &defaults)
{
    // Rows already present get no texts from a new set of defaults, but the tests for complete and
    // empty rows follow it at once.
    defaults_ = defaults;
}

bool UniqueColumnModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole) {
        QString text = value.toString();
        if (index.column() == uniqueColumn_) {
            // The edited row is left out, so entering a cell's own name again does not count as a
            // clash.
            QSet<QString> taken = getUniqueItems(index.row(), uniqueColumn_, Qt::EditRole);
            if (!text.isEmpty() && taken.contains(text.toLower())) {
                // The set holds lower-case spellings, so for a typed "Input" it has "input" only;
                // the typed spelling is added for the search to find it taken as well.
                taken.insert(text);
                text = QZORFindNewName(text, taken, 0, QLatin1Char('_'));
            }
        }
        return QStandardItemModel::setData(index, text, Qt::EditRole);
    }
    if (role == ValidRole) {
        // An empty cell is acceptable only while its whole row is empty: in a row "a", "" the
        // second cell gets false, in a row "", "" both get true.
        const bool valid = !index.data(Qt::EditRole).toString().isEmpty() || isRowEmpty(index.row());
        return QStandardItemModel::setData(index, valid, ValidRole);
    }
    return QStandardItemModel::setData(index, value, role);
}

bool UniqueColumnModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (!QStandardItemModel::insertRows(row, count, parent))
        return false;
    // Default columns outside the table are skipped, since setItem would otherwise widen the model
    // to fit them.
    for (int r = row; r < row + count; ++r)
        for (auto it = defaults_.constBegin(); it != defaults_.constEnd(); ++it)
            if (it.key() >= 0 && it.key() < columnCount(parent))
                setItem(r, it.key(), new QStandardItem(it.value()));
    return true;
}

bool UniqueColumnModel::isRowComplete(int row) const
{
    // A cell never filled reads as an empty text. With three columns and a default for column 2,
    // the row "a", "b", "" is complete.
    for (int column = 0; column < columnCount(); ++column)
        if (countsForCompleteness(column) && index(row, column).data().toString().isEmpty())
            return false;
    return true;
}

bool UniqueColumnModel::isRowEmpty(int row) const
{
    for (int column = 0; column < columnCount(); ++column)
        if (countsForCompleteness(column) && !index(row, column).data().toString().isEmpty())
            return false;
    return true;
}

void UniqueColumnModel::appendRow(const QModelIndex &index)
{
    if (!index.isValid()) {
        if (rowCount() == 0)
            insertRows(0, 1);
        return;
    }
    // Column 0 decides here, whichever column is the unique one.
    if (!index.sibling(index.row(), 0).data(Qt::EditRole).toString().isEmpty())
        insertRows(index.row() + 1, 1);
}

void UniqueColumnModel::possiblyAppendRow(const QModelIndex &index)
{
    // The new row is then the last one and, unless column 0 has a default, unnamed, so repeated
    // calls add nothing until it gets a name.
    if (index.isValid() && index.row() == rowCount() - 1 && !index.sibling(index.row(), 0).data().toString().isEmpty())
        insertRows(rowCount(), 1);
}

QSet<QString> UniqueColumnModel::getUniqueItems(int exceptRow, int column, int role) const
{
    QSet<QString> taken;
    if (column < 0 || column >= columnCount())
        return taken;
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem *cell = item(row, column);
        // Cells never filled have no item. An empty text may enter the set harmlessly, as setData
        // does not look up empty names.
        if (row != exceptRow && cell)
            taken.insert(cell->data(role).toString().toLower());
    }
    for (const char *word : reservedWords)
        taken.insert(QString::fromLatin1(word));
    return taken;
}

UniqueColumnModelValidator::UniqueColumnModelValidator(UniqueColumnModel *model, const QList<int> &requiredColumns,
                                                       QObject *parent)
    : ui::param::model::Validator(parent)
    , model_(model)
    , requiredColumns_(requiredColumns)
{}

void UniqueColumnModelValidator::validate()
{
    setResult(true, QString());
    if (model_->rowCount() == 0) {
        setResult(false, tr("The table needs at least one row."));
        return;
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        int missing = 0;
        for (int column : qAsConst(requiredColumns_)) {
            const QStandardItem *cell = model_->item(row, column);
            if (!cell || cell->data(Qt::EditRole).toString().isEmpty())
                ++missing;
        }
        // With three required columns, 0 or 3 missing texts pass and 1 or 2 fail. Checking stops
        // at the first failing row, which the message counts from one.
        if (missing != 0 && missing < requiredColumns_.size()) {
            setResult(false, tr("Row %1 must fill all of its required columns or none of them.").arg(row + 1));
            return;
        }
    }
}
