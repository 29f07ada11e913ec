#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QWidget>
#include <utility>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QLayout;
class QMimeData;
class QSortFilterProxyModel;
class QToolBar;
class QToolButton;
class QZORCheckBox;
class QZORCutTableRowAction;
class QZORDuplicateTableRowAction;
class QZORKeyboardCopyWidgetAction;
class QZORKeyboardPasteWidgetAction;
class QZORLoadingStackWidget;
class QZORSortableTableView;

// The editable table of the library's dialogs: a sortable view over a caller's model with
// row tools (insert, remove, move, and with supportCopyPaste cut, copy, paste, duplicate) on
// a tool bar and in a context menu, a "Select all" box and an overlay page. The widget never
// changes cells: it inserts, removes and moves whole rows through the model's generic
// operations, so the model must encode whole rows in mimeData and insert them on a drop.
// Rows with NoDeleteRole are never removed; rows with BlankRowRole stay at the end and are
// never moved. The model is not owned. GUI thread only.
class QZOREXT_EXPORT QZORTableWidget : public QWidget
{
    Q_OBJECT

public:
    enum NewRowPosition : qint32 { BelowCurrentAndSelect = 0, BelowCurrent = 1, AtTop = 2, AtBottom = 3 };
    enum StandardButtons {
        InsertButton = 0,
        RemoveButton = 1,
        MoveUpButton = 2,
        MoveDownButton = 3,
        MoveToTopButton = 4,
        MoveToBottomButton = 5,
        CopyButton = 6,
        PasteButton = 7,
        CutButton = 8
    };

    QZORTableWidget(const QString &name, QWidget *parent = nullptr);
    explicit QZORTableWidget(QWidget *parent = nullptr);
    ~QZORTableWidget() override;

    // A null model only drops the connections to the previous one. `proxy` sorts on header
    // clicks; the rows the widget addresses are the model's.
    void setModel(QAbstractItemModel *model, QSortFilterProxyModel *proxy = nullptr);
    QAbstractItemModel *model() const { return model_; }
    QZORSortableTableView *view() const { return view_; }

    void setAddRemoveButtonsVisible(bool visible);
    bool isAddRemoveButtonsVisible() const;
    // Move to top and to bottom show only when both are true.
    void setMoveButtonsVisible(bool upDown, bool topBottom);
    bool isMoveButtonsVisible() const;
    void setSelectAllCheckboxVisible(bool visible);
    // Null for an unknown value or an action not on the tool bar.
    QToolButton *toolButton(StandardButtons which) const;
    void addWidget(QWidget *widget);
    void addButton(QAbstractButton *button);
    void addLayout(QLayout *layout);
    void addToolButton(QToolButton *button);
    void setNewRowPosition(NewRowPosition position);
    // busy: a busy indicator with the text; else the text alone. The table is disabled
    // until hideOverlay().
    void showOverlay(const QString &text, bool busy);
    void hideOverlay();
    // The receiver's slots (signature strings) replace the widget's insert or remove; a null
    // slot keeps the widget's own.
    void connectCustomAddDel(const QObject *receiver, const char *addSlot, const char *removeSlot);

    // Shows the clipboard tools. Rows travel only between tables with the same format name;
    // an empty name keeps the widget's own, which no other table has.
    void supportCopyPaste(const QString &name = QString());
    void setMimeTypeName(const QString &name);
    const QString &getMimeTypeName() const { return mimeTypeName_; }
    void enableCopyPaste(bool canCopy, bool canPaste);
    // The receiver's slot replaces the default capture ("captureMimeData(QMimeData*&)") or
    // insertion ("insertMimeData(const QMimeData*, bool)") of payloads.
    void connectCustomCaptureMimeData(const QObject *receiver, const char *slot);
    void connectCustomInsertMimeData(const QObject *receiver, const char *slot);
    // Where a payload goes for the current cell, and whether the current row is replaced
    // (the last row, or a row whose cells are all empty).
    std::pair<int, bool> selectRowToPaste(const QModelIndex &current, int rowCount) const;
    // Whether the clipboard holds rows this table may take: a payload marked with its format
    // name whose item-model data is well-formed and within bounds.
    bool canPaste(const QMimeData *data) const;

    bool isRowEmpty(int row) const;

public Q_SLOTS:
    void addRow();
    void removeRow();
    void moveRowUp();
    void moveToTop();
    void moveRowDown();
    void moveToBottom();
    void selectAllRow();
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved();
    void onRowSelectionChanged();
    void customMenuRequested(const QPoint &pos);
    void onDuplicateSelection();
    void onCaptureMimeData(QMimeData *&data);
    void onInsertMimeData(const QMimeData *data);
    void onKeyPastePressed();
    void onKeyCopyPressed();
    void onCutRowPressed();
    void onClipboardDataChanged();

Q_SIGNALS:
    void rowMoved(int from, int to);
    void captureMimeData(QMimeData *&data);
    void insertMimeData(const QMimeData *data, bool);
    // Descending row numbers.
    void rowsRemoved(QList<int> rows);
    // The current row after the insertion.
    void rowsAdded(int row);
    void beginMoveRows();
    void endMoveRows(int first, int last);
    void updateCopyPasteState();
    void rowSelected(int row);

protected:
    virtual void enabledChange(bool enabled);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void setupUi(const QString &name);
    void showToolbar(bool visible);
    void forceCommitData();
    void updateActionStates();
    void updateContextMenu();
    void updateSelectAllState();
    bool isLastRowBlank() const;
    bool isNoDeleteRow(int row) const;
    bool isBlankRow(int row) const;
    void moveUp(int n);
    void moveDown(int n);
    bool swapRows(int from, int to);

private:
    void moveBy(int n, bool up);
    void scheduleActionStates();
    void watchInsertedRows(bool watch);
    int firstVisibleColumn() const;
    QMimeData *collectPayload();
    void insertPayload(const QMimeData *data);

    QZORSortableTableView *view_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    QBoxLayout *buttonRow_ = nullptr;
    QAction *insertAction_ = nullptr;
    QAction *removeAction_ = nullptr;
    QAction *moveUpAction_ = nullptr;
    QAction *moveDownAction_ = nullptr;
    QAction *moveToTopAction_ = nullptr;
    QAction *moveToBottomAction_ = nullptr;
    QZORDuplicateTableRowAction *duplicateAction_ = nullptr;
    QAction *clipboardSeparator_ = nullptr;
    QZORKeyboardCopyWidgetAction *copyAction_ = nullptr;
    QZORKeyboardPasteWidgetAction *pasteAction_ = nullptr;
    QZORCutTableRowAction *cutAction_ = nullptr;
    QZORCheckBox *selectAll_ = nullptr;
    QAbstractItemModel *model_ = nullptr;
    NewRowPosition newRowPosition_ = BelowCurrent;
    QZORLoadingStackWidget *loadingStack_ = nullptr;
    QString mimeTypeName_;
    QList<QMetaObject::Connection> modelConnections_;
    QMetaObject::Connection selectionConnection_;
    QMetaObject::Connection insertedRowsConnection_;
    bool actionStatesPending_ = false;
};
