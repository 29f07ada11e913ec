#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QZORTableView;

// A compact editor of a small table of strings: a table view over its own standard item model
// with Add, Remove, Move Up and Move Down underneath. With automatic rows it keeps one empty
// row at the end to type into; an edit fills the edited rows' empty cells with the default
// value (when one is set), drops rows that were emptied and appends the empty row again.
// Content goes in and out as lists of strings, plain or in the escaped (Wwjd) text form.
// GUI thread only.
class QZOREXT_EXPORT QZORTableEdit : public QWidget
{
    Q_OBJECT

public:
    enum EncodingType { Plain = 0, Wwjd = 1 };
    enum DataRetrievalMode {
        CompleteRowsOnly = 0, // a row with a missing or empty cell is left out
        AllRows = 1 // a missing cell gives an empty string
    };
    enum ButtonDisplayMode { TextButtons = 0, IconButtons = 1 };

    // One column per header; without headers the columns come from the rows given to
    // setData. The model takes `prototype` over; null means plain items.
    QZORTableEdit(const QStringList &headers, bool autoAddRows, QStandardItem *prototype = nullptr,
                  QWidget *parent = nullptr);
    ~QZORTableEdit() override;

    QZORTableView *view() const { return view_; }
    QStandardItemModel *model() const { return model_; }
    // Takes effect at the next edit or setData.
    void setAutoAddRows(bool autoAddRows);
    void setDefaultValue(const QString &value);
    // The model takes the prototype over; null means plain items.
    void setItemPrototype(const QStandardItem *prototype);
    void setButtonDisplayMode(ButtonDisplayMode mode);
    void setAddRemoveButtonsVisible(bool visible);
    void setMoveButtonsVisible(bool visible);
    // Appended after the spacer; the widget takes the button over.
    void addButton(QPushButton *button);
    void setSortingEnabled(bool enable);
    // Removes every row; no empty row is appended.
    void clear();
    bool isRowEmpty(int row) const;
    QList<QStringList> data(DataRetrievalMode mode, EncodingType encoding) const;

public Q_SLOTS:
    void setData(const QList<QStringList> &rows, EncodingType encoding = Plain);
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    virtual void on_addButton_clicked();
    virtual void on_removeButton_clicked();
    virtual void on_upButton_clicked();
    virtual void on_downButton_clicked();
    virtual void removeEmptyRows();

protected Q_SLOTS:
    void appendRowIfNecessary();
    void appendRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void insertRow(int row);
    void setDefaultValues(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    virtual QList<QStandardItem *> getEmptyRow();

private:
    void setupUi();
    void retranslateTexts();
    int lastDataRow() const;

    QGridLayout *gridLayout_ = nullptr;
    QZORTableView *view_ = nullptr;
    QHBoxLayout *buttons_ = nullptr;
    QToolButton *addButton_ = nullptr;
    QToolButton *removeButton_ = nullptr;
    QToolButton *upButton_ = nullptr;
    QToolButton *downButton_ = nullptr;
    QStringList headers_;
    QStandardItemModel *model_ = nullptr;
    QString defaultValue_;
    bool autoAddRows_ = false;
    // Per table: an edit of one table must never be skipped because another is busy.
    bool handlingChange_ = false;
};
