#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

#include <QStringList>

class QDialogButtonBox;
class QStandardItemModel;
class QZORTableWidget;

// Shows a flat list of cells as a table of a given number of columns (the last row may be
// short) and, when editable, lets the user add rows through a trailing blank row and remove,
// move and copy rows. The caller reads the cells back, row by row, with data(), which empties
// the table. GUI thread only.
class QZOREXT_EXPORT QZORTableViewDlg : public QZORDialog
{
    Q_OBJECT

public:
    QZORTableViewDlg(const QStringList &cells, const QStringList &headers, int columnCount, bool editable,
                     const QString &title, const QString &labelText, QWidget *parent = nullptr);

    int columnCount() const { return columnCount_; }
    // The cells row by row, without texts for the cells a short row lacks; the table is empty
    // afterwards.
    virtual QStringList data();
    // A column count below 1 leaves the table empty.
    virtual void setData(const QStringList &cells, const QStringList &headers, int columnCount);

    QZORTableWidget *tableWidget() const { return table_; }

private:
    virtual void setupUi();
    void fill();

    int columnCount_;
    bool editable_;
    QStringList cells_;
    QStringList headers_;
    QString title_;
    QString labelText_;
    QDialogButtonBox *buttonBox_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QZORTableWidget *table_ = nullptr;
};
