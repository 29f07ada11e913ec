#pragma once

#include "qzorext_export.h"

class QAbstractItemModel;
class QCompleter;
class QLineEdit;

// Attaches a completer named "formatCompleter" to the line edit that completes format
// descriptions over `model` (a format model or a chain of its filters), matching typed text
// against the rows' search texts and leaving out the formats that cannot be used here. A
// completer attached earlier to the same line edit is deleted first. The completer belongs to
// the line edit. forWriters names the kind of field (a writer or a reader format);
// a plain QCompleter keeps no remembered completions to choose between by it. GUI thread only.
QZOREXT_EXPORT QCompleter *addFormatCompleter(QLineEdit *lineEdit, bool forWriters, QAbstractItemModel *model);
