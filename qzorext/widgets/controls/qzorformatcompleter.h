#pragma once

#include "qzorext_export.h"

class QAbstractItemModel;
class QLineEdit;
class QZORCompleter;

// Attaches a completer named "formatCompleter" to the line edit that completes format
// descriptions over `model` (a format model or a chain of its filters), matching typed text
// against the rows' search texts and leaving out the formats that cannot be used here (the
// placeholder row stays). A completer attached earlier to the same line edit is deleted first.
// The completer belongs to the line edit; forWriters picks the writers' remembered choices,
// else the readers'. GUI thread only.
QZOREXT_EXPORT QZORCompleter *addFormatCompleter(QLineEdit *lineEdit, bool forWriters, QAbstractItemModel *model);
