#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzorabstracttriggeredaction.h"

class QZORTableWidget;

// The clipboard tools of the table widget. Each acts on the table it was made for (not
// owned); their shortcuts act only while the focus is inside that table.

// Copies the selected rows, then removes them (rows that may not be removed stay).
class QZOREXT_EXPORT QZORCutTableRowAction : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    QZORCutTableRowAction(QZORTableWidget *table, QObject *parent);

protected Q_SLOTS:
    void onTriggered() override;

private:
    QZORTableWidget *table_;
};

class QZOREXT_EXPORT QZORKeyboardCopyWidgetAction : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    QZORKeyboardCopyWidgetAction(QZORTableWidget *table, QObject *parent);

protected Q_SLOTS:
    void onTriggered() override;

private:
    QZORTableWidget *table_;
};

class QZOREXT_EXPORT QZORKeyboardPasteWidgetAction : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    QZORKeyboardPasteWidgetAction(QZORTableWidget *table, QObject *parent);

protected Q_SLOTS:
    void onTriggered() override;

private:
    QZORTableWidget *table_;
};

// Copies the selected rows in place; the clipboard is left as it was.
class QZOREXT_EXPORT QZORDuplicateTableRowAction : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    QZORDuplicateTableRowAction(QZORTableWidget *table, QObject *parent);

protected Q_SLOTS:
    void onTriggered() override;

private:
    QZORTableWidget *table_;
};
