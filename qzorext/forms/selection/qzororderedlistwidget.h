#pragma once

#include "forms/selection/iqzorselectionwidget.h"

class QGroupBox;
class QZORListWidgetEx;
class QZORSelectionWidget;

// Items chosen in an order of the user's own: the available items on the left as a checkable
// list, the chosen ones on the right in the order they were checked (and then moved). A list
// attribute ("roads{}") is never chosen itself: checking it asks for its elements, which join
// the left list checked. The subclasses decide how a list attribute's name is read and how its
// elements are written. All parts are children of the widget. GUI thread only.
class QZOREXT_EXPORT QZOROrderedListWidget : public IQZORSelectionWidget
{
    Q_OBJECT

public:
    // The title is that of the list-element prompt.
    explicit QZOROrderedListWidget(const QString &title, QWidget *parent = nullptr);

    void setSelection(const QStringList &names) override;
    // The right-hand strings, in their order.
    QStringList selection() const override;
    // Adds the names to the left list (which is not cleared); a name missing from the map
    // takes the left list's own defaults.
    void setItems(const QStringList &names, const QMap<QString, ItemProperties> &properties) override;
    void setInvalidItems(const QStringList &names, const QString &toolTip) override;
    bool sorted() const override { return false; }

    virtual void updateSelectionList();

    // The names last given to setItems().
    QStringList choiceList() const { return allItems_; }
    void setChoiceListGroupTitle(const QString &title);
    void setSelectionListGroupTitle(const QString &title);

    QZORSelectionWidget *choiceWidget() const { return choiceList_; }
    QZORListWidgetEx *selectionWidget() const { return selectionList_; }

Q_SIGNALS:
    void selectionChanged();

protected Q_SLOTS:
    void updateSelection();
    void removeItemsFromChoiceList(const QStringList &keys);
    void updateChoiceList();
    void handleListAttribute(const QString &key, bool checked, int row);

protected:
    virtual void setupUi();
    // The attribute whose elements to ask for; empty asks for nothing.
    virtual QString listAttribute(QString name) = 0;
    // How one chosen element ("roads{2}") is written as an item.
    virtual QString listElement(const QString &element) = 0;

    QGroupBox *choiceGroup_ = nullptr;
    QGroupBox *selectionGroup_ = nullptr;
    QZORListWidgetEx *selectionList_ = nullptr;
    QZORSelectionWidget *choiceList_ = nullptr;
    QStringList allItems_;
    QString title_;
};

// Attribute names: a list attribute written as a value expression ("@Value(roads{})") gives
// elements written the same way; a plain one gives plain elements.
class QZOREXT_EXPORT QZOROrderedAttributeListWidget : public QZOROrderedListWidget
{
    Q_OBJECT

public:
    explicit QZOROrderedAttributeListWidget(const QString &title, QWidget *parent = nullptr);

protected:
    QString listAttribute(QString name) override;
    QString listElement(const QString &element) override;

private:
    bool expression_ = false;
};

// Items: only a value expression's list attribute asks for elements, which are always written
// as value expressions.
class QZOREXT_EXPORT QZOROrderedItemListWidget : public QZOROrderedListWidget
{
    Q_OBJECT

public:
    explicit QZOROrderedItemListWidget(const QString &title, QWidget *parent = nullptr);

protected:
    QString listAttribute(QString name) override;
    QString listElement(const QString &element) override;
};
