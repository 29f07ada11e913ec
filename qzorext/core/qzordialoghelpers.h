#pragma once

#include "qzorext_export.h"

#include <QString>

class QDialog;
class QWidget;

// Resizes a dialog after one of its sections lost (a positive change) or gained (a negative
// one) that many pixels: a loss shrinks it to its layout's size hint; a gain only grows it,
// towards the hint and within 90 % of its screen below and right of its position. A limited
// maximum size follows the change.
QZOREXT_EXPORT void QZORResizeDialog(QDialog *dialog, int heightChange, int widthChange);

// Orders keyboard focus inside root by position in its window, as one reads a form: row by
// row (widgets whose vertical extents overlap form a row), left to right within a row. Only
// widgets of root's window that take tab focus (their focus proxies in their place) are
// ordered. With chainOn the order starts at root
// and continues with what followed root's content before. Returns the last widget ordered.
QZOREXT_EXPORT QWidget *autoTabOrder(QWidget *root, bool chainOn);

// Takes the icon and system menu off a dialog's title bar when the engine session's
// "hide dialog icons" setting holds YES (in any case). Nothing for null or without a session.
QZOREXT_EXPORT void QZORSetWindowIcon(QWidget *dialog);
