#include "widgets/dialogs/qzorlistprompt_p.h"

#include "widgets/controls/qzorlineedit.h"

#include <qzorcore/qzorstringcodecs.h>
#include <uiparammodel/validator.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kListMark = QStringLiteral("{}");
}

QZORListPrompt::QZORListPrompt(const QString &listAttribute, const QString &title, bool textEntry, bool allowEmpty,
                               QWidget *parent)
    : QWidget(parent), textEntry_(textEntry), listAttribute_(listAttribute), allowEmpty_(allowEmpty)
{
    parts_ = QZORStringToList(listAttribute, QStringLiteral("."), false, false, false, false);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, &QZORListPrompt::updateSelectionList);

    auto *group = new QGroupBox(title, this);
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    grid->setContentsMargins(20, 10, 20, 10);
    for (int i = 0; i < parts_.size(); ++i) {
        if (!parts_.at(i).endsWith(kListMark))
            continue;
        parts_[i].chop(kListMark.size());
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(parts_.at(i) + QLatin1Char(':'), group), row, 0, Qt::AlignRight);
        const QString name = QStringLiteral("Part%0").arg(i);
        QWidget *entry = nullptr;
        if (textEntry_) {
            auto *edit = new QZORLineEdit(name, group);
            edit->setTrim(true);
            const bool empty = allowEmpty_;
            auto *validator = new ui::param::model::SingleStringValidator(this);
            validator->setCheck([empty](const QString &text, QString &message) {
                if (text.trimmed().isEmpty() && empty)
                    return true;
                QList<int> numbers;
                if (QZORParseIntRange(text, numbers))
                    return true;
                message = tr("Enter element numbers such as 0-5,6,7 (at most 10000).");
                return false;
            });
            if (!allowEmpty_)
                edit->setText(QStringLiteral("0"));
            edit->setZORValidator(validator);
            connect(edit, &QLineEdit::textChanged, this, &QZORListPrompt::onWidgetChanged);
            entry = edit;
        } else {
            auto *spin = new QSpinBox(group);
            spin->setObjectName(name);
            spin->setRange(0, 2147483647);
            spin->setSingleStep(1);
            spin->setValue(0);
            connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &QZORListPrompt::onWidgetChanged);
            entry = spin;
        }
        grid->addWidget(entry, row, 1);
        entries_.append(entry);
        listPartIndexes_.append(i);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    if (textEntry_)
        timer_->start();
    else
        updateSelectionList();
    if (!entries_.isEmpty()) {
        entries_.first()->setFocus();
        if (auto *spin = qobject_cast<QSpinBox *>(entries_.first()))
            spin->selectAll();
    }
}

void QZORListPrompt::onWidgetChanged()
{
    if (textEntry_)
        timer_->start();
    else
        updateSelectionList();
}

void QZORListPrompt::updateSelectionList()
{
    QStringList names;
    bool failed = false;
    for (int i = 0; i < parts_.size() && !failed; ++i) {
        const QString &part = parts_.at(i);
        const int entryIndex = listPartIndexes_.indexOf(i);
        if (entryIndex < 0) {
            if (i == 0)
                names << part;
            else
                for (QString &name : names)
                    name += QLatin1Char('.') + part;
            continue;
        }
        QList<int> numbers;
        QWidget *entry = entries_.at(entryIndex);
        if (auto *spin = qobject_cast<QSpinBox *>(entry)) {
            numbers << spin->value();
        } else {
            const QString text = static_cast<QLineEdit *>(entry)->text().trimmed();
            if (text.isEmpty() && allowEmpty_) {
                if (i == 0)
                    names << part + kListMark;
                else
                    for (QString &name : names)
                        name += QLatin1Char('.') + part + kListMark;
                continue;
            }
            if (!QZORParseIntRange(text, numbers)) {
                names.clear();
                failed = true;
                continue;
            }
        }
        QStringList expanded;
        const QStringList bases = i == 0 ? QStringList{QString()} : names;
        for (const QString &base : bases) {
            for (int number : qAsConst(numbers)) {
                if (number < 0)
                    continue;
                const QString element = part + QLatin1Char('{') + QString::number(number) + QLatin1Char('}');
                expanded << (i == 0 ? element : base + QLatin1Char('.') + element);
            }
        }
        names = expanded;
    }
    names.removeDuplicates();
    results_ = names;
    emit valueChanged();
}
