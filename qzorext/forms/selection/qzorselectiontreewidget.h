#pragma once

#include "forms/selection/iqzorselectionwidget.h"

#include <QChar>
#include <QHash>
#include <QMap>

#include <memory>

class QGroupBox;
class QHBoxLayout;
class QItemSelection;
class QLabel;
class QModelIndex;
class QPoint;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QZORCheckBox;
class QZORCheckedItemTreeProxyModel;
class QZORFilterResultsProxyModel;
class QZORLineEdit;

// A tree of delimiter-separated paths ("roads.minor.paths") to pick from: tri-state check boxes
// that pass a check down to the visible children and up to the ancestors (multiple selection),
// or one highlighted row (single selection). Items are identified and reported by their full
// paths. A filter keeps the matching rows with their ancestors and descendants and opens the
// tree down to them; a side panel lists the selection, as plain text. Set the delimiter, the
// depth and the node options before adding items. All parts are children of the widget. GUI
// thread only.
class QZOREXT_EXPORT QZORSelectionTreeWidget : public IQZORSelectionWidget
{
    Q_OBJECT

public:
    explicit QZORSelectionTreeWidget(QWidget *parent = nullptr, bool singleSelection = false);
    ~QZORSelectionTreeWidget() override;

    // Null properties: the defaults.
    void addItem(const QString &path, const ItemProperties *properties = nullptr);

    // Replaces the items and forgets the selection.
    void setItems(const QStringList &paths, const QMap<QString, ItemProperties> &properties) override;
    void setSelection(const QStringList &paths) override;
    // Full paths in ascending order; in multiple selection only leaves, unless nodes are
    // selected explicitly.
    QStringList selection() const override;
    // Marks are never removed.
    void setInvalidItems(const QStringList &paths, const QString &toolTip) override;
    bool sorted() const override { return true; }

    void setDefaultParentNodeProperties(const ItemProperties &properties);
    void setDelimiter(const QChar &delimiter) { delimiter_ = delimiter; }
    // At most depth + 1 levels; -1 for no limit.
    void setMaximumDepth(int depth) { maximumDepth_ = depth; }
    // Every part of a path, the last too, is a node that is checked on its own (no propagation).
    void setExplicitNodeSelection(bool explicitSelection) { explicitNodeSelection_ = explicitSelection; }
    // Nodes (full paths) opened after setItems().
    void setDefaultExpand(const QStringList &fullPaths) { defaultExpand_ = fullPaths; }
    void setSelectedItemGroupVisible(bool visible) const;

    QTreeView *view() const { return view_; }
    QStandardItemModel *itemModel() const { return itemModel_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // The view's selection changed (a row was clicked or selected); checks made by code, by the
    // select-all box or by setItems are not signalled.
    void selectionChanged();

private Q_SLOTS:
    void onSelectionChanged();
    void onItemChanged(QStandardItem *item);
    void onDoubleClick(const QModelIndex &index);
    void onSelectAllClicked();
    void doFilter();
    void customContextMenu(const QPoint &position);
    void expandItem();
    void expandAll();
    void collapseItem();
    void collapseChildren(const QModelIndex &index);
    void selectDeselectAll();
    void selectDeselectChildrenOnly();

private:
    QStringList split(const QString &path) const;
    // The parent of the new leaf; null for a top-level leaf or with explicit node selection.
    QStandardItem *addParts(QStringList parts, const ItemProperties &properties, QList<QStandardItem *> *detachedTop);
    QStandardItem *createNode(const QString &text, const ItemProperties &properties) const;
    void applyProperties(QStandardItem *item, const ItemProperties &properties) const;
    QStandardItem *findItem(const QString &path) const;
    QStandardItem *findIn(QStandardItem *parent, const QStringList &parts, int level) const;
    QString fullPath(const QStandardItem *item) const;
    QModelIndex viewIndex(const QStandardItem *item) const;
    QStandardItem *itemAt(const QModelIndex &viewIndex) const;
    bool passesFilter(const QStandardItem *item) const;
    void updateCheckboxes(QStandardItem *item);
    bool visibleChildrenAllChecked(const QStandardItem *item) const;
    void updateSelectAllCheckbox();
    void setCheckStateOfVisibleChildren(QStandardItem *item, Qt::CheckState state);
    void updateSelectionLabel();
    bool expandToMatches(const QModelIndex &filterIndex);
    QList<QStandardItem *> selectedItems() const;
    void setStateOfFirstCheckable(bool childrenOnly);

    QTreeView *view_ = nullptr;
    QStandardItemModel *itemModel_ = nullptr;
    QZORCheckedItemTreeProxyModel *treeProxy_ = nullptr;
    QHash<QString, QStandardItem *> nodeMap_;
    QMap<QString, QString> checkedMap_;
    QLabel *selectionLabel_ = nullptr;
    QGroupBox *selectedGroup_ = nullptr;
    QZORFilterResultsProxyModel *filterProxy_ = nullptr;
    QZORLineEdit *filterEdit_ = nullptr;
    QZORCheckBox *selectAll_ = nullptr;
    QHBoxLayout *filterRow_ = nullptr;
    ItemProperties parentNodeProperties_;
    QChar delimiter_ = QLatin1Char('.');
    bool explicitNodeSelection_ = false;
    QStringList defaultExpand_;
    bool singleSelection_ = false;
    bool reacting_ = true;
    int maximumDepth_ = -1;
    // A press on a check box toggles through the view; the selection change it causes must
    // not toggle the row back.
    bool pressOnCheckBox_ = false;
    int itemChangeDepth_ = 0;
    bool checkedMapChanged_ = false;
    mutable std::unique_ptr<QStandardItem> prototype_;
};
