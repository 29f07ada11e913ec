#pragma once

#include "qzorext_export.h"

#include "widgets/panels/qzoraccordion.h"

#include <QIcon>

class QLabel;
class QListView;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QZORAccordionProxyModel;

// The ready-made accordion panel: a list of snippets, each with a display text, an optional
// icon, the text it inserts, a tool tip, a cursor shift and a selection length. A double
// click asks the editor to insert an entry; an entry with an insert text can also be dragged
// into the editor (drag data: QZORAccordionProxyModel). Until the first entry the panel shows
// its empty-list text. The model and the proxy are the item's children. GUI thread only.
class QZOREXT_EXPORT QZORListViewAccordionItem : public QZORAccordionItem
{
    Q_OBJECT

public:
    // name forms the object names only; the category title is setName's. A given proxy is
    // taken over.
    QZORListViewAccordionItem(const QString &name, QWidget *parent = nullptr, QZORAccordionProxyModel *proxy = nullptr);

    // An empty tool tip shows the insert text (or the display text); an empty insert text
    // makes the entry not draggable. The model owns the returned entry.
    QStandardItem *addItem(const QIcon &icon, const QString &text, const QString &insertText, const QString &toolTip,
                           int cursorShift, int selectionLength, bool autoComplete);
    QStandardItem *addItem(const QIcon &icon, const QString &text, const QString &insertText, int cursorShift,
                           int selectionLength, bool autoComplete);
    QStandardItem *addItem(const QString &text, const QString &insertText, const QString &toolTip, int cursorShift,
                           int selectionLength, bool autoComplete);
    QStandardItem *addItem(const QString &text, const QString &insertText, int cursorShift, int selectionLength,
                           bool autoComplete);
    // Empties the list; the list page stays shown.
    void clear();
    int itemCount() const;
    void setEmptyListString(const QString &text);

    QListView *listView() const { return listView_; }
    QZORAccordionProxyModel *proxy() const { return proxy_; }

    QStringList autoCompletionList() const override;

protected Q_SLOTS:
    virtual void onDoubleClicked(const QModelIndex &index);

protected:
    void adjustSize() override;

private:
    QStandardItemModel *model_ = nullptr;
    QZORAccordionProxyModel *proxy_ = nullptr;
    QString emptyListText_;
    QStackedWidget *stack_ = nullptr;
    QListView *listView_ = nullptr;
    QLabel *emptyLabel_ = nullptr;
};
