#pragma once

#include "qzorext_export.h"

#include <Qt>

// Pushes an override cursor of the shape for the life of the object and pops one when it ends.
// GUI thread only.
class QZOREXT_EXPORT QZORSetCursor
{
public:
    explicit QZORSetCursor(Qt::CursorShape shape);
    ~QZORSetCursor();

    QZORSetCursor(const QZORSetCursor &) = delete;
    QZORSetCursor &operator=(const QZORSetCursor &) = delete;
};

// Pushes the wait cursor as the application's override cursor.
QZOREXT_EXPORT void QZORSetCursorToWait();
// Pops one override cursor.
QZOREXT_EXPORT void QZORRestoreCursor();
