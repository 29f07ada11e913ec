#pragma once

#include "qzorext_export.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class QStandardItemModel;
class QZORDisclosureGroupBox;
class QZORTableWidget;

// Edits the HTTP request headers of a web request: a folding "HTTP Headers" group with a
// Name / Value table and row buttons. setValues() loads the host's headers and offers the
// stock ones it lacks; getValues() hands every row back as it stands. Rows that could not be
// sent as they are (an empty or malformed name, a line break in a value, a name given twice)
// are marked in the table and reported by problems(); the host decides whether to send them.
// GUI thread only.
class QZOREXT_EXPORT QZORHttpHeaderTable : public QWidget
{
    Q_OBJECT

public:
    explicit QZORHttpHeaderTable(QWidget *parent = nullptr);

    // Replaces the rows with the pairs both lists have, then appends each stock header whose
    // name (exact letter case) is not among `names`. readOnly locks every cell and hides the
    // row buttons.
    void setValues(const QStringList &names, const QStringList &values, bool readOnly);
    // Appends every row, in order and empty cells included, to the lists (not cleared first).
    void getValues(QStringList &names, QStringList &values) const;

    // One text per row that cannot be sent as it is ("Row 2: ..."), in row order; empty when
    // every row is sound.
    QStringList problems() const;

Q_SIGNALS:
    void modified();

private:
    void setupUI();
    // Per row, what keeps it from being sent; empty for a sound row.
    QVector<QString> rowProblems() const;
    void markProblems();

    QZORDisclosureGroupBox *headerGroup_ = nullptr;
    QZORTableWidget *table_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    bool marking_ = false;
};
