/*
 * Ties four row commands to their texts and shortcuts and forwards each trigger to the table
 * passed in, which does the copying, pasting and removing itself. The table pointer is used
 * without a check, so the table has to exist whenever an action is triggered.
 */
#include "widgets/itemviews/qzortablerowactions.h"

#include "core/qzoriconcache.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QKeySequence>

namespace {
// With the default window-wide context, the same keys of two tables in one window would be
// ambiguous, and an ambiguous shortcut triggers neither action.
void scopeToTable(QAction *action)
{
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}
} // namespace

QZORCutTableRowAction::QZORCutTableRowAction(QZORTableWidget *table, QObject *parent)
    : QZORAbstractTriggeredAction(QZORThemedIcon(QStringLiteral(":/images/cut_tiny.png")), tr("Cut Row"),
                                  QStringLiteral("cutrow"), parent)
    , table_(table)
{
    setShortcuts(QKeySequence::Cut);
    scopeToTable(this);
}

void QZORCutTableRowAction::onTriggered()
{
    // The copy has to come first, while the selected rows still exist.
    table_->onKeyCopyPressed();
    table_->removeRow();
}

QZORKeyboardCopyWidgetAction::QZORKeyboardCopyWidgetAction(QZORTableWidget *table, QObject *parent)
    : QZORAbstractTriggeredAction(QZORThemedIcon(QStringLiteral(":/images/copy_tiny.png")), tr("Copy Row"),
                                  QStringLiteral("copyrow"), parent)
    , table_(table)
{
    setShortcuts(QKeySequence::Copy);
    scopeToTable(this);
}

void QZORKeyboardCopyWidgetAction::onTriggered()
{
    table_->onKeyCopyPressed();
}

QZORKeyboardPasteWidgetAction::QZORKeyboardPasteWidgetAction(QZORTableWidget *table, QObject *parent)
    : QZORAbstractTriggeredAction(QZORThemedIcon(QStringLiteral(":/images/paste_tiny.png")), tr("Paste Row"),
                                  QStringLiteral("pasterow"), parent)
    , table_(table)
{
    setShortcuts(QKeySequence::Paste);
    scopeToTable(this);
}

void QZORKeyboardPasteWidgetAction::onTriggered()
{
    table_->onKeyPastePressed();
}

QZORDuplicateTableRowAction::QZORDuplicateTableRowAction(QZORTableWidget *table, QObject *parent)
    : QZORAbstractTriggeredAction(tr("Duplicate Row"), QStringLiteral("duplicaterow"), parent)
    , table_(table)
{
    // Qt defines no standard key for duplicating, so the sequence is spelled out and left to
    // translators to change.
    setShortcut(QKeySequence(tr("Ctrl+D")));
    scopeToTable(this);
}

void QZORDuplicateTableRowAction::onTriggered()
{
    table_->onDuplicateSelection();
}
