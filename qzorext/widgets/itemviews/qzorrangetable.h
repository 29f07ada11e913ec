#pragma once

#include "qzorext_export.h"

#include <QWidget>

class QZORPushButton;
class QZORRangeMapModel;
class QZORSortableTableView;
class QZORStyledItemDelegate;
class QZORTableWidget;

// Edits a range map: rows that map a range of numbers (minimum, maximum) to a value, with an
// optional default row for everything outside the ranges, kept as one line of text. A value
// that shows its row's range ("0 .. 10") follows edits of the range until the user types
// another value. Rows copy and paste between range tables; "Generate..." fills the table with
// evenly spaced ranges. With multi-band support a minimum or maximum holds one number per band,
// separated by commas. GUI thread only.
class QZOREXT_EXPORT QZORRangeTable : public QWidget
{
    Q_OBJECT

public:
    explicit QZORRangeTable(const QString &name, QWidget *parent = nullptr);

    // Three fields per row (minimum, maximum, escaped value) in the quoted delimited form;
    // the default row's come last, even when empty. Rows with no text are left out.
    QString rangeMap() const;
    // Fields after the last complete row are ignored; then every column delegate marks the
    // cells it finds invalid.
    void setRangeMap(const QString &rangeMap);

    // Both clear the table.
    void setHasDefaultRow(bool hasDefaultRow);
    bool hasDefaultRow() const;
    void setMultiBandSupport(bool multiBand);
    bool hasMultiBandSupport() const;
    void setHeaderLabels(const QString &minimum, const QString &maximum, const QString &value);
    // The delegate is not owned; it then checks every cell of its column.
    void setColumnDelegate(int column, QZORStyledItemDelegate *delegate);
    // Every cell up to the blank row and the default value are valid (ValidRole).
    bool isValid() const;

Q_SIGNALS:
    void rangeMapChanged(const QString &rangeMap);

public Q_SLOTS:
    virtual void onRangeMapChanged();
    // Runs the "Generate Range Values" dialog modally on this table.
    virtual void executeGenerateDialog();

protected:
    void setupUi(const QString &name);
    void updateDefaultRowSpan();
    void validateModel();

private:
    QZORTableWidget *tableWidget_ = nullptr;
    QZORSortableTableView *view_ = nullptr;
    QZORRangeMapModel *model_ = nullptr;
    QZORPushButton *generateButton_ = nullptr;
};
