#pragma once

#include "forms/selection/iqzorselectionwidget.h"

#include <QList>

class QHBoxLayout;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QAbstractButton;
class QAbstractItemModel;
class QTimer;
class QTreeView;
class QZORCheckBox;
class QZORCheckedItemProxyModel;
class QZORLabel;
class QZORLineEdit;
class QZORToolButton;

// A flat, filterable list of named items: one check box per item (multiple selection) or one
// highlighted row (single selection). An item's key is its value when it has one, else its
// name; keys compare case-sensitively, and a filter never hides a checked item. In the file
// modes the list holds paths: browse buttons add files from one folder or, through the advanced
// dataset manager, from several, and local files and folders can be dropped on it. All parts
// are children of the widget. GUI thread only.
class QZOREXT_EXPORT QZORSelectionWidget : public IQZORSelectionWidget
{
    Q_OBJECT

public:
    enum Mode : qint32 {
        ItemsMode = 0,
        FilesMode = 1,
        CustomModelMode = 2, // the caller's model (setCustomModel) is shown
        FilesAndFoldersMode = 3 // as FilesMode; folders from the manager lose a trailing "/*"
    };

    QZORSelectionWidget(const QString &objectName, bool singleSelection, const QString &filterText = QString(),
                        bool hideFilter = false, bool keepSelectedInPlace = false, bool unsorted = false,
                        Mode mode = ItemsMode, QWidget *parent = nullptr);
    // The object name "SelectionWidget".
    explicit QZORSelectionWidget(bool singleSelection, const QString &filterText = QString(), bool hideFilter = false,
                                 bool keepSelectedInPlace = false, bool unsorted = false, Mode mode = ItemsMode,
                                 QWidget *parent = nullptr);

    void setSelection(const QStringList &keys) override;
    QStringList selection() const override;
    // Replaces the items; check states and the single selection are lost.
    void setItems(const QStringList &names, const QMap<QString, ItemProperties> &properties) override;
    // Marks are never removed.
    void setInvalidItems(const QStringList &keys, const QString &toolTip) override;
    bool sorted() const override;

    // Records start empty, not from the defaults: no icons, one icon for all, or one per item.
    void setItems(const QStringList &names, const QList<QIcon> &icons, const QList<int> &sortKeys = QList<int>(),
                  const QStringList &values = QStringList());
    // Icon names are resource names under ":/images/".
    void setItems(const QStringList &names, const QStringList &iconNames, const QList<int> &sortKeys = QList<int>(),
                  const QStringList &values = QStringList());

    // Null properties: the defaults.
    void addItem(const QString &name, const ItemProperties *properties = nullptr);
    // Takes only the icon, sort key and value of the record.
    void insertItem(int row, const QString &name, const ItemProperties *properties = nullptr);
    // By display text only.
    bool containsItem(const QString &name) const;
    // Always false in CustomModelMode.
    bool isEmpty() const;
    // Nothing is ever enabled again.
    void setDisabledItems(const QStringList &keys);
    void setFilterContents(const QString &text);
    // Items added afterwards start checked (multiple selection).
    void setSelectAll(bool checked);
    void setShowCheckAll(bool show);
    // Hiding the sort box checks it.
    void setShowSort(bool show);
    // The first key of selection(), or empty.
    QString singleSelection() const;
    // Makes the one item with that key the selection and scrolls to it.
    void setSingleSelection(const QString &key);
    // The button goes to the row under the list; the filter edit narrows to make room.
    void addButtonByFilter(QAbstractButton *button);
    // The model is not owned; items added through the widget still go to its own model.
    void setCustomModel(QAbstractItemModel *model);

    QTreeView *view() const { return view_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void selectionChanged();
    void itemClicked(const QString &key, bool checked, int row);
    // Single selection: the display text of the double-clicked row.
    void doubleClicked(const QString &text);

public Q_SLOTS:
    void toggleItem(const QModelIndex &proxyIndex);
    void toggleItem(const QString &key);
    void setCheckState(const QString &key, Qt::CheckState state);
    void sortCheckboxStateChanged(int state);

protected:
    QList<QStandardItem *> getModelItems() const;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private Q_SLOTS:
    void updateSelectAllCheckBox();
    void selectAllVisible(bool checked);
    void doFilter();
    void selectFilesFromSameFolder();
    void selectFilesFromDifferentFolders();
    void onDoubleClicked(const QModelIndex &index);

private:
    void setupFilter();
    // The icon, sort key and value of the record; no tool tip, no font.
    QStandardItem *makeItem(const QString &name, const ItemProperties &properties) const;
    // Appends one item with the shown model's signals blocked; the caller re-evaluates.
    QStandardItem *appendItem(const QString &name, const ItemProperties &properties);
    void refreshProxy();
    void sortByBox();
    static QString keyOf(const QStandardItem *item);
    QString keyAt(const QModelIndex &proxyIndex) const;

    QTreeView *view_ = nullptr;
    QStandardItemModel *itemModel_ = nullptr;
    QAbstractItemModel *shownModel_ = nullptr;
    QZORCheckedItemProxyModel *proxy_ = nullptr;
    QZORLineEdit *filterEdit_ = nullptr;
    QZORCheckBox *selectAll_ = nullptr;
    QZORCheckBox *sortBox_ = nullptr;
    QHBoxLayout *buttonRow_ = nullptr;
    QZORLabel *addFilesLabel_ = nullptr;
    QZORToolButton *simpleBrowser_ = nullptr;
    QZORToolButton *advancedBrowser_ = nullptr;
    bool multipleSelection_ = true;
    bool keepSelectedInPlace_ = false;
    bool singleSelection_ = false;
    bool unsorted_ = false;
    QTimer *filterTimer_ = nullptr;
    bool checkNewItems_ = false;
    bool filesMode_ = false;
    bool customModelMode_ = false;
    Mode mode_ = ItemsMode;
};
