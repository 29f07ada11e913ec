#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QPair>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>

class QVBoxLayout;
class QZORLabel;

// A panel of an accordion: the item fixes its own height (adjustSize) whenever it is shown or
// its visibility changes, and asks its editor to insert texts.
class QZOREXT_EXPORT QZORAccordionItem : public QWidget
{
    Q_OBJECT

public:
    explicit QZORAccordionItem(QWidget *parent = nullptr);

    QString name() const { return name_; }
    // The category title.
    void setName(const QString &name) { name_ = name; }
    QString helpContext() const { return helpContext_; }
    void setHelpContext(const QString &context) { helpContext_ = context; }

    // The texts the item offers to the editor's auto-completion.
    virtual QStringList autoCompletionList() const = 0;
    virtual void textLengthChanged(int length);
    virtual bool canClose(QString &reason) const;
    // False keeps the item out of the saved open state.
    virtual bool canLoadState() const;

    void setVisible(bool visible) override;

Q_SIGNALS:
    void insertRequested(const QString &text, int cursorShift, int selectionLength);
    void showControlCharacters(bool show);

protected:
    virtual void adjustSize() = 0;
    void showEvent(QShowEvent *event) override;

private:
    QString name_;
    QString helpContext_;
};

// The button above an accordion panel: its title beside a branch arrow that shows whether
// the panel is open. Used only inside the accordion.
class QZORAccordionCategory : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A scroll area of panels under category buttons: checking a category opens its panel. Below
// the last panel a disabled hint fills the rest. The open categories are kept by title in the
// settings group "GUI" (key "ExpandedAccordionItems"), shared with other accordions that have
// a category of the same title. Items are owned once added. GUI thread only.
class QZOREXT_EXPORT QZORAccordion : public QScrollArea
{
    Q_OBJECT

public:
    explicit QZORAccordion(QWidget *parent = nullptr);

    // The item starts closed and hidden.
    void addItem(QZORAccordionItem *item);
    int count() const { return categories_.size(); }
    // Every item's list in item order, duplicates kept.
    QStringList autoCompletionList() const;
    // (help context, item name) for each item with a help context.
    QList<QPair<QString, QString>> getItemHelpContexts() const;
    void textLengthChanged(int length);

    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void saveState();
    void loadState();

Q_SIGNALS:
    void insertRequested(const QString &text, int cursorShift, int selectionLength);
    void showControlCharacters(bool show);

private:
    QVBoxLayout *layout_ = nullptr;
    QList<QZORAccordionCategory *> categories_;
    QList<QZORAccordionItem *> items_;
    QZORLabel *dragHint_ = nullptr;
    int minimumWidth_ = 100;
    int extraHeight_ = 200;
};
