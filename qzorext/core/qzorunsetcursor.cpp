/*
 * Pops the override cursor stack into a list and later pushes it back.
 */
#include "core/qzorunsetcursor.h"

#include <QGuiApplication>

QZORUnSetCursor::QZORUnSetCursor()
{
    while (const QCursor *cursor = QGuiApplication::overrideCursor()) {
        // Copied before the pop, which invalidates the pointer.
        cursors_.prepend(*cursor);
        QGuiApplication::restoreOverrideCursor();
    }
}

QZORUnSetCursor::~QZORUnSetCursor()
{
    for (const QCursor &cursor : qAsConst(cursors_))
        QGuiApplication::setOverrideCursor(cursor);
}
