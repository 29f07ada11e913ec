#pragma once

#include "qzorext_export.h"

#include <QString>

class QDialog;
class QWidget;

// Shrinks or grows a dialog by what one of its sections lost or gained, within its layout's
// size hint and the screen.
QZOREXT_EXPORT void QZORResizeDialog(QDialog *dialog, int heightChange, int widthChange);

// Orders keyboard focus inside root by screen position; with chainOn the order starts at root
// and continues with what followed root's content before. Returns the last widget ordered.
QZOREXT_EXPORT QWidget *autoTabOrder(QWidget *root, bool chainOn);

// Takes the icon and system menu off a dialog's title bar when the engine session's
// "hide dialog icons" setting holds YES (in any case). Nothing for null or without a session.
QZOREXT_EXPORT void QZORSetWindowIcon(QWidget *dialog);

