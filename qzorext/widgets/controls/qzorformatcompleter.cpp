#include "widgets/controls/qzorformatcompleter.h"

#include "models/qzorformatfilters.h"
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorcompleter.h"

#include <QLineEdit>

QZORCompleter *addFormatCompleter(QLineEdit *lineEdit, bool forWriters, QAbstractItemModel *model)
{
    for (QZORCompleter *old : lineEdit->findChildren<QZORCompleter *>())
        delete old;
    auto *completer = new QZORCompleter(lineEdit);
    completer->setObjectName(QStringLiteral("formatCompleter"));
    // The filter goes with its completer, so that replacing the completer leaves nothing behind.
    auto *filter = new DisabledFormatFilterModel(completer);
    filter->setSourceModel(model);
    // The default policy makes the filter itself match typed text against the search texts.
    completer->setCompletions(filter, FormatLongNameRole, 1, 0, FormatSearchTextRole, nullptr);
    completer->setLearningDictionary(forWriters ? QZORCompleter::Writers : QZORCompleter::Readers);
    completer->setupLineEdit(lineEdit);
    return completer;
}
