#include "core/qzorsetcursor.h"

#include <QApplication>
#include <QCursor>

QZORSetCursor::QZORSetCursor(Qt::CursorShape shape)
{
    QApplication::setOverrideCursor(QCursor(shape));
}

QZORSetCursor::~QZORSetCursor()
{
    QZORRestoreCursor();
}

void QZORSetCursorToWait()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QZORRestoreCursor()
{
    QApplication::restoreOverrideCursor();
}
