#pragma once

#include "featureinfo/items/featureinfoitemtype.h"
#include "featureinfo/qzormorewidget.h"
#include "qzorext_export.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

#include <memory>

class IZORFeature;
class IZORSession;
class QZORFeatureInfoMemento;
class QZORFeatureInfoMementoItem;
class QZORFeatureItemModel;

// Shows one engine feature as a tree of its properties, attributes and geometry, with copy as
// text, value inspection, Mark Location, the coordinate-system details and logging of the
// feature. It remembers per kind of node whether the user keeps it expanded, and the label
// column's width. The session is not owned and must outlive the widget. GUI thread only.
class QZOREXT_EXPORT QZORFeatureInfoWidget : public QWidget
{
    Q_OBJECT

public:
    QZORFeatureInfoWidget(QWidget *parent, IZORSession *session);
    ~QZORFeatureInfoWidget() override;

    // Copies the feature (null empties the view) and applies the memento, or else the stored
    // expansion preferences. The widget keeps neither pointer.
    void display(const IZORFeature *feature, const QZORFeatureInfoMemento *memento = nullptr);
    // The widget's own copy of the shown feature.
    const IZORFeature *feature() const;
    // A new snapshot the caller owns.
    QZORFeatureInfoMemento *createMemento() const;
    void setMemento(const QZORFeatureInfoMemento *memento, bool collapseFirst);
    // Null once the action is gone.
    QAction *logFeatureAction() const;
    QTreeView *treeView() { return &treeView_; }
    QZORFeatureItemModel *model() const { return model_; }
    // The text the copy actions put on the clipboard.
    QString selectedText(bool withIndentation) const;
    // Opens the value of a cell as text; false when there is nothing to show.
    bool inspectValue(const QModelIndex &index);

    QSize sizeHint() const override;

Q_SIGNALS:
    void coordinateSelected(double x, double y, double z, const QString &coordSys);
    void coordinateUnselected();
    void locationTriggered(double x, double y, double z, const QString &coordSys);

public Q_SLOTS:
    // Posts the shown feature to the engine thread, which writes it to the session log.
    void logCurrentFeature();
    void resizeAllColumnsToContents();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void handleTreeViewPressed(const QModelIndex &index);
    void fetchItems(const QModelIndex &index, int count);
    void expandAllChildItems(const QModelIndex &index);
    void collapseAllChildItems(const QModelIndex &index);
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void onCustomContextMenuRequested(const QPoint &position);
    void inspectValue();
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onSkippedRangeAvailable(const QModelIndex &index, int offset, int start, int end);
    void onSkippedRangeRemoved(const QModelIndex &index);
    void onSkippedRangeUpdated(const QModelIndex &index);
    void onMoreRequested(const QModelIndex &index, int count);
    void onHeaderSectionResized(int section, int oldSize, int newSize);
    void onTreeItemExpanded(const QModelIndex &index);
    void onTreeItemCollapsed(const QModelIndex &index);
    void onCopyDisplayText();
    void onCopyDisplayTextWithIndentation();
    // Inspects the index, as a double click on it does.
    void cellDoubleClicked(const QModelIndex &index);

private:
    // Moves the dialog so that its centre lies on this widget's centre; its size stays.
    void centerDialog(QWidget *dialog) const;
    void createActions();
    QAction *addWidgetAction(const QString &text, const QString &objectName, const QString &icon,
                             const QKeySequence &shortcut, const QString &tip);
    void showCoordinateSystem(const QVariant &value);
    bool insideCellButton(const QModelIndex &index, const QPoint &position) const;

    QZORFeatureInfoMementoItem *createMementoItem(const QModelIndex &index) const;
    void setMementoItem(const QZORFeatureInfoMementoItem *item, const QModelIndex &index);
    QList<FeatureInfoItemType::ItemType> itemTypePath(const QModelIndex &index) const;
    static QString pathKey(const QList<FeatureInfoItemType::ItemType> &path);
    int currentExpandCollapsePreference(const QList<FeatureInfoItemType::ItemType> &path) const;
    static int defaultExpandCollapsePreference(const QList<FeatureInfoItemType::ItemType> &path);
    void saveExpandCollapsePreference(const QList<FeatureInfoItemType::ItemType> &path, int value);
    void incrementExpandCollapsePreference(const QModelIndex &index);
    void decrementExpandCollapsePreference(const QModelIndex &index);
    bool shouldExpand(const QModelIndex &index) const;
    void loadColumnWidths();
    void saveColumnWidth(int section, int width);
    void enableAutoExpand();
    void disableAutoExpand();
    // The expanded state of each top-level row, or of each row under parent, in row order;
    // restoring sets the first rows' states from the list, without animation.
    void saveTopLevelExpandStates(QList<bool> &states) const;
    void restoreTopLevelExpandStates(const QList<bool> &states);
    static void saveChildExpandStates(const QTreeView &view, const QAbstractItemModel *model, const QModelIndex &parent,
                                      QList<bool> &states);
    static void restoreChildExpandStates(QTreeView &view, const QAbstractItemModel *model, const QModelIndex &parent,
                                         const QList<bool> &states);
    // Keep the bar's value (0 without a bar) for the restore after the next feature is shown.
    void saveVerticalScrollPosition();
    void saveHorizontalScrollPosition();
    void restoreVerticalScrollPosition();
    void restoreHorizontalScrollPosition();
    void restoreScrollValue(QScrollBar *bar, int value);
    // Works through pendingExpansions_ for a slice of time, then leaves the rest to the next
    // pass of the event loop.
    void runPendingExpansions();

    // A row expanded whose children still wait to be expanded by preference: the row, the kinds
    // on its path (so that its children's paths need no walk to the root), and whether its own
    // preference is to be raised once its children are done.
    struct PendingExpansion
    {
        QPersistentModelIndex index;
        QList<FeatureInfoItemType::ItemType> path;
        bool record = false;
        // False for the root; a row removed meanwhile reads invalid and is dropped.
        bool row = false;
    };
    QList<PendingExpansion> pendingExpansions_;
    bool expanding_ = false;
    bool expansionScheduled_ = false;
    // While a slice runs: the stored preferences read so far, by key, and the settings read from.
    mutable QHash<QString, int> preferenceCache_;
    std::unique_ptr<QSettings> expansionSettings_;
    std::unique_ptr<QSettings> columnSettings_;

    QTreeView treeView_;
    QZORFeatureItemModel *model_ = nullptr;
    IZORSession *session_;
    IZORFeature *shownFeature_ = nullptr;
    IZORFeature *logFeature_ = nullptr;
    int savedVerticalScroll_ = 0;
    int savedHorizontalScroll_ = 0;
    bool recording_ = false;
    QPointer<QAction> copyTextAction_;
    QPointer<QAction> copyTextWithIndentationAction_;
    QPointer<QAction> selectAllAction_;
    QPointer<QAction> logFeatureAction_;
};

// A plain delegate for views of feature items that edit with the standard editors.
class QZOREXT_EXPORT QZORFeatureItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
};
