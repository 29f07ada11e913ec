/*
 * Pushes and pops entries on Qt's stack of override cursors, so one restore brings back the cursor
 * shown before the latest push.
 */
#include "core/qzorsetcursor.h"

#include <QCursor>
#include <QGuiApplication>

QZORSetCursor::QZORSetCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

QZORSetCursor::~QZORSetCursor()
{
    QZORRestoreCursor();
}

void QZORSetCursorToWait()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QZORRestoreCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
