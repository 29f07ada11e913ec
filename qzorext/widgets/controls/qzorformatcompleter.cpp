#include "widgets/controls/qzorformatcompleter.h"

#include "models/qzorformatfilters.h"
#include "models/qzoritemdatarole.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

QCompleter *addFormatCompleter(QLineEdit *lineEdit, bool forWriters, QAbstractItemModel *model)
{
    for (QCompleter *old : lineEdit->findChildren<QCompleter *>())
        delete old;
    auto *completer = new QCompleter(lineEdit);
    completer->setObjectName(QStringLiteral("formatCompleter"));
    // Which remembered completions to offer (writers' or readers'): a plain completer keeps none.
    Q_UNUSED(forWriters)
    // The filter goes with its completer, so that replacing the completer leaves nothing behind.
    auto *filter = new DisabledFormatFilterModel(completer);
    filter->setSourceModel(model);
    filter->setDynamicSortFilter(true);
    filter->setSortCaseSensitivity(Qt::CaseInsensitive);
    filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter->setFilterKeyColumn(1);
    filter->setFilterRole(FormatSearchTextRole);
    completer->setModel(filter);
    completer->setCompletionRole(FormatLongNameRole);
    completer->setCompletionColumn(0);
    // The filter does the matching (anywhere in a row's search text); the popup shows what it keeps.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setWidget(lineEdit);
    QObject::connect(lineEdit, &QLineEdit::textEdited, completer, [completer, filter](const QString &text) {
        filter->setFilterFixedString(text);
        if (text.isEmpty() || filter->rowCount() == 0)
            completer->popup()->hide();
        else
            completer->complete();
    });
    QObject::connect(lineEdit, &QLineEdit::editingFinished, completer, [completer] { completer->popup()->hide(); });
    QObject::connect(completer, QOverload<const QString &>::of(&QCompleter::activated), lineEdit,
                     &QLineEdit::setText);
    return completer;
}
