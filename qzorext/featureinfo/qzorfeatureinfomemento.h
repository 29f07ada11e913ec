#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QObject>

// The state of one node in a snapshot: its paging and its expanded child rows (by shown row).
struct QZOREXT_EXPORT QZORFeatureInfoMementoItem
{
    QZORFeatureInfoMementoItem() = default;
    QZORFeatureInfoMementoItem(const QZORFeatureInfoMementoItem &) = delete;
    QZORFeatureInfoMementoItem &operator=(const QZORFeatureInfoMementoItem &) = delete;
    // Branches nest as deep as a feature's geometry: they are taken apart from a work list, not
    // with a destructor call per level.
    ~QZORFeatureInfoMementoItem()
    {
        QList<QZORFeatureInfoMementoItem *> work = expandedChildren.values();
        while (!work.isEmpty()) {
            QZORFeatureInfoMementoItem *item = work.takeLast();
            work.append(item->expandedChildren.values());
            item->expandedChildren.clear();
            delete item;
        }
    }

    int skippedStart = -1;
    int skippedEnd = -1;
    // Owned.
    QHash<int, QZORFeatureInfoMementoItem *> expandedChildren;
};

// A snapshot of a feature information tree: expanded branches, paging, scroll positions and the
// current cell. Rows, not items, are remembered: it fits a feature of the same shape, and rows a
// new feature lacks are skipped. The caller of createMemento owns it.
class QZOREXT_EXPORT QZORFeatureInfoMemento : public QObject
{
public:
    QZORFeatureInfoMemento() = default;
    ~QZORFeatureInfoMemento() override { delete rootItem; }

    QZORFeatureInfoMementoItem *rootItem = nullptr;
    int horizontalMinimum = 0;
    int horizontalMaximum = 0;
    int horizontalValue = 0;
    int verticalMinimum = 0;
    int verticalMaximum = 0;
    int verticalValue = 0;
    // The rows of the current index and its ancestors, the top-level row first.
    QList<int> currentRowPath;
    int currentColumn = 0;
};
