#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QTableView>

#include <memory>

class QSortFilterProxyModel;
namespace qzor {
struct TableColumnWidths;
}

// The table view of the library's editable tables. Chosen (resizable) columns keep their
// share of the width left by the other columns when the view or a column is resized; a
// column can grow only by what the stretch column or the last resizable column to its right
// can give up. Every column has a minimum width. Ending an edit with "next" or "previous"
// (Tab, or Return in the library's delegate) opens the next editable cell of the row or the
// one after, never further. A table holding nothing but a blank row (BlankRowRole) that gets
// the focus other than from the keyboard (with its window, or from code) has no current cell
// until the first key or input-method event, which puts it on the blank row, wherever that row
// then is; entering by Tab, Backtab or a shortcut puts it there at once. While its selection
// model holds no selection, that model is not told of inserted rows (it would only split
// selected ranges at them); it is again from its first selection on. The view paints solid
// grid lines itself, the same pixels QTableView would; spanned cells in view, a drag and other
// grid styles leave the grid to QTableView.
// GUI thread only.
class QZOREXT_EXPORT QZORTableView : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(Qt::PenStyle gridStyle READ gridStyle WRITE setGridStyle)

public:
    enum ResizeMode {
        Interactive = 0,
        Proportional = 1 // the columns follow the view's width
    };
    enum ScaleMode {
        KeepLeading = 0, // the columns keep their widths, the filler takes every change
        Scale = 1 // every resizable column keeps its share
    };

    QZORTableView(const QString &objectName, QWidget *parent = nullptr, QHeaderView *header = nullptr);
    explicit QZORTableView(QWidget *parent = nullptr, QHeaderView *header = nullptr);
    ~QZORTableView() override;

    void setResizeMode(ResizeMode mode);
    void setScaleMode(ScaleMode mode);
    QList<int> resizableColumns() const;

    // The default minimum of every column, also the header's minimum section size.
    void setMinimumColumnSize(int size);
    // A column's own minimum; a negative size removes it.
    void setMinimumColumnSize(int column, int size);
    int minimumColumnSize(int column) const;
    int minimumColumnSize() const;
    void setMinimumColumnSizeToContents(int column);
    void setMinimumColumnSizeToContents(const QList<int> &columns);
    // An empty list sizes every column to its contents; the others keep their widths.
    void resizeColumnsToContents(const QList<int> &columns);
    using QTableView::resizeColumnsToContents;
    // widths[i] <= 0 leaves column i as it is.
    void resizeColumns(const QList<int> &widths);
    QList<int> columnWidths() const;
    // Header text plus five spaces, as the column's own minimum; every column resizable.
    void computeInitialColumnWidths();

    void setSkipColsForKeyboardNavigation(const QList<int> &columns);
    void setSingleClickEditEnabled(bool enabled);

    // The view does not own the model. Unless keepColumnWidths, the columns get their
    // initial widths.
    void setModel(QAbstractItemModel *model) override;
    virtual void setModel(QAbstractItemModel *model, bool keepColumnWidths);
    void setSelectionModel(QItemSelectionModel *selectionModel) override;
    virtual void setSortingEnabled(bool enable);
    // The column that takes up the remaining width; -1 for none. Used at the next layout.
    virtual void setStretchColumn(int column);
    virtual void setResizableColumns(const QList<int> &columns, int stretchColumn);

    QSize sizeHint() const override;
    int sizeHintForRow(int row) const override;
    using QTableView::edit;

    // The grid's style as set here or through QTableView; QTableView itself may be holding
    // Qt::NoPen while this view fills the lines, so Qt::NoPen given through QTableView then
    // goes unseen: hide the grid here or with setShowGrid(false).
    void setGridStyle(Qt::PenStyle style);
    Qt::PenStyle gridStyle() const;

Q_SIGNALS:
    void viewResized();
    void columnResized();

public Q_SLOTS:
    void refreshTableContents();
    void prepareResizableColumns();
    void updateRatios(int logicalIndex = -1, int delta = 0);
    void applyResizableRatios(int logicalIndex = -1);
    void resizeProportionally();
    void prepareForColumnResize(int logicalIndex, int oldSize, int newSize);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    virtual void onColumnsInserted(const QModelIndex &parent, int first, int last);

private:
    QModelIndex nextEditable(const QModelIndex &from, bool forward) const;
    bool isEditableCandidate(int row, int column) const;
    QModelIndex blankRowEntry() const;
    void enterBlankRow();
    void followSelection();
    void restoreRangeSplitting();
    // Whether this paint fills the grid; after paintEvent has taken up a style set through
    // QTableView.
    bool fillsGrid() const;

    std::unique_ptr<qzor::TableColumnWidths> widths_;
    bool shown_ = false;
    QList<int> skipColumns_;
    QModelIndex editedIndex_;
    // The focus came without a key while the table held only its blank row: the first key
    // enters the blank row.
    bool blankRowEntryPending_ = false;
    // The selection model that this view keeps from hearing of the rows unsplitModel_ inserts.
    QPointer<QItemSelectionModel> unsplitSelection_;
    QPointer<QAbstractItemModel> unsplitModel_;
    QMetaObject::Connection selectionWatch_;
    Qt::PenStyle gridStyle_ = Qt::SolidLine;
    // What QTableView was last given (the constructor gives it this); anything else there was
    // set through QTableView.
    Qt::PenStyle baseGridStyle_ = Qt::NoPen;
};

// A table view that sorts through a caller's proxy when a header section is clicked:
// ascending first, then alternating. An edit of the sort column hides the indicator, since
// the rows may no longer be in order.
class QZOREXT_EXPORT QZORSortableTableView : public QZORTableView
{
    Q_OBJECT

public:
    QZORSortableTableView(const QString &objectName, QWidget *parent = nullptr, QHeaderView *header = nullptr);
    explicit QZORSortableTableView(QWidget *parent = nullptr, QHeaderView *header = nullptr);

    // Shows `model` (the proxy's source, or a model to show unsorted); a non-null proxy sorts
    // on header clicks. Neither is owned.
    void setModelWithProxy(QAbstractItemModel *model, QSortFilterProxyModel *proxy);
    // The last non-null proxy given; null before.
    QSortFilterProxyModel *sortModel() const { return proxy_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

public Q_SLOTS:
    void onSectionClicked(int section);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private Q_SLOTS:
    void sortDone(int column, Qt::SortOrder order);

private:
    QSortFilterProxyModel *proxy_ = nullptr;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};
