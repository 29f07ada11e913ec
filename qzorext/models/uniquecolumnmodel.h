#pragma once

#include "qzorext_export.h"

#include <uiparammodel/validator.h>

#include <QHash>
#include <QList>
#include <QSet>
#include <QStandardItemModel>

// A table whose unique column holds names that must differ, ignoring letter case: a typed
// name another row already has, or a reserved word ("input", "output", ...), is stored as a
// derived name that is free. Columns may carry default texts for new rows; such columns do
// not count when a row is tested for being complete or empty. Setting ValidRole on a cell
// ignores the value and stores whether the cell is acceptable. GUI thread only.
class QZOREXT_EXPORT UniqueColumnModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit UniqueColumnModel(int uniqueColumn, QObject *parent = nullptr);

    void setDefaults(const QHash<int, QString> &defaults);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Inserted rows get the default texts in the columns that have one.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Every column without a default has a text (true without columns).
    bool isRowComplete(int row) const;
    // No column without a default has a text (true without columns).
    bool isRowEmpty(int row) const;

    // Valid index: a row below it when its row's column 0 has a text. Invalid index: row 0
    // when the model has no rows.
    void appendRow(const QModelIndex &index);

public Q_SLOTS:
    // A name typed into the last named row grows a fresh empty row after it.
    void possiblyAppendRow(const QModelIndex &index);

private:
    QSet<QString> getUniqueItems(int exceptRow, int column, int role) const;
    bool countsForCompleteness(int column) const { return !defaults_.contains(column); }

    int uniqueColumn_;
    QHash<int, QString> defaults_;
};

// Valid while the model has rows and every row fills all of the required columns or none of
// them. The model is not owned and must outlive the validator; validate() rechecks it.
class QZOREXT_EXPORT UniqueColumnModelValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    UniqueColumnModelValidator(UniqueColumnModel *model, const QList<int> &requiredColumns, QObject *parent = nullptr);

public Q_SLOTS:
    virtual void validate();

private:
    UniqueColumnModel *model_;
    QList<int> requiredColumns_;
};
