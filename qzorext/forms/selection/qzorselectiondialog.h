#pragma once

#include "qzorext_export.h"

#include <QString>
#include <QStringList>

class QWidget;

// Lets the user pick from items in a modal dialog: a tree of paths when treeDelimiter is not
// empty (split at its first character; showFilter, checkedFirst and keepOrder then do not
// apply), else a flat list. Icons are resource names (":/images/" is added when missing): one
// icon serves every item, several go to the items in order. On OK `result` becomes the
// selection and the answer is true; on Cancel `result` is left as it was. GUI thread only.
QZOREXT_EXPORT bool QZORSelectionDialog(const QStringList &items, const QStringList &selected, const QStringList &icons,
                                        const QString &title, bool multiSelect, bool showFilter, bool checkedFirst,
                                        bool keepOrder, QStringList &result, QWidget *parent = nullptr,
                                        const QString &helpContext = QString(),
                                        const QString &treeDelimiter = QString());
