#pragma once

#include "qzorext_export.h"

#include <QCursor>
#include <QList>

// Lifts every application override cursor for the life of the object and sets them again, in
// the same order, when it ends: a modal run inside one never shows the caller's busy cursor.
// GUI thread only.
class QZOREXT_EXPORT QZORUnSetCursor
{
public:
    QZORUnSetCursor();
    ~QZORUnSetCursor();

    QZORUnSetCursor(const QZORUnSetCursor &) = delete;
    QZORUnSetCursor &operator=(const QZORUnSetCursor &) = delete;

private:
    QList<QCursor> cursors_; // bottom of the stack first
};
