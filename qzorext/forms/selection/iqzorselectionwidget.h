#pragma once

#include "qzorext_export.h"

#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

// The common face of the library's item pickers (the flat list, the tree of paths, the
// ordered pair of lists): callers that only show names, pre-select some and read the choice
// back hold a picker through this class. It has no signals of its own; every picker declares
// its own selectionChanged(). GUI thread only.
class QZOREXT_EXPORT IQZORSelectionWidget : public QWidget
{
public:
    // What an item shows besides its name; copied whole.
    struct ItemProperties
    {
        bool italic = false;
        QIcon icon;
        int sortKey = 0; // the flat list's sort position (SortIndexRole)
        QString value; // what the item stands for when that is not its name
        QStringList aliases; // further texts the tree's filter matches
        QString toolTip; // the flat list's tool tip
    };

    explicit IQZORSelectionWidget(QWidget *parent = nullptr);
    ~IQZORSelectionWidget() override;

    // Makes the items whose keys are listed the selection; called after setItems().
    virtual void setSelection(const QStringList &names) = 0;
    // The selected keys (the flat list: values or names; the tree: full paths).
    virtual QStringList selection() const = 0;
    // A name missing from the map takes the default record.
    virtual void setItems(const QStringList &names, const QMap<QString, ItemProperties> &properties) = 0;
    // Paints the named items in the theme's invalid colour; an empty tip sets no tool tip.
    virtual void setInvalidItems(const QStringList &names, const QString &toolTip) = 0;
    virtual bool sorted() const = 0;

    // The record of items added later without properties of their own; items already shown
    // keep theirs.
    void setDefaultItemProperties(const ItemProperties &properties);

protected:
    ItemProperties defaultProperties_;
};
