/*
 * Turns a dotted list attribute into input fields, one per list level, and their numbers into
 * element names. The constructor splits the attribute into parts_ and records in listPartIndexes_
 * which part each entry belongs to; entries_ runs parallel to it. An edit goes through
 * onWidgetChanged to updateSelectionList, directly for spin boxes and through the timer for text,
 * and ends in results_ and valueChanged. In text mode the validators also weigh the levels against
 * each other, because the limit on names covers their product.
 */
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
// The names one prompt may expand to, all its levels together. The range parser holds each
// level to this many numbers, but the levels multiply: two levels of "0-9999" would ask for
// 10^8 names.
constexpr int kMaxNames = 10000;
} // namespace

QZORListPrompt::QZORListPrompt(const QString &listAttribute, const QString &title, bool textEntry, bool allowEmpty,
                               QWidget *parent)
    : QWidget(parent)
    , textEntry_(textEntry)
    , listAttribute_(listAttribute)
    , allowEmpty_(allowEmpty)
{
    parts_ = QZORStringToList(listAttribute, QStringLiteral("."), false, false, false, false);
    timer_ = new QTimer(this);
    // Single shot and restarted by each edit, so a run of keystrokes leads to one expansion after
    // the last of them.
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
        // From here on listPartIndexes_ alone tells that a part is a list level. For a{}.b.c{}
        // parts_ becomes a, b, c and listPartIndexes_ becomes 0, 2.
        parts_[i].chop(kListMark.size());
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(parts_.at(i) + QLatin1Char(':'), group), row, 0, Qt::AlignRight);
        const QString name = QStringLiteral("Part%0").arg(i);
        QWidget *entry = nullptr;
        if (textEntry_) {
            auto *edit = new QZORLineEdit(name, group);
            edit->setTrim(true);
            const bool empty = allowEmpty_;
            // Read before the entry is appended, so it is the index the new entry will get, both
            // in entries_ and in validators_.
            const int entryIndex = entries_.size();
            auto *validator = new ui::param::model::SingleStringValidator(this);
            validator->setCheck([this, empty, entryIndex](const QString &text, QString &message) {
                if (text.trimmed().isEmpty() && empty)
                    return true;
                QList<int> numbers;
                if (!QZORParseIntRange(text, numbers, kMaxNames)) {
                    message = tr("Enter element numbers such as 0-5,6,7 (at most 10000).");
                    return false;
                }
                // Each list may fit alone and still be too much with the others: 0-199 beside 0-99
                // gives 200 * 100 = 20000 names. The product is computed in 64 bits.
                if (numbers.size() * otherLevelsProduct(entryIndex) > kMaxNames) {
                    message = tr("Enter fewer element numbers: with those of the other lists they give more than "
                                 "10000 names.");
                    return false;
                }
                return true;
            });
            validators_.append(validator);
            // Set before textChanged is connected, so that the half-built panel does not react to
            // it.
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
    if (textEntry_) {
        // Needs the finished entries_: a check made while the panel was being built could not
        // count the levels still to come. The first results follow when the timer fires.
        revalidateEntries();
        timer_->start();
    } else {
        // The signal sent here comes before a creator can connect to it; the creator has to read
        // results() itself.
        updateSelectionList();
    }
    // An attribute without list marks has no entries, and its only result is the plain name.
    if (!entries_.isEmpty()) {
        entries_.first()->setFocus();
        if (auto *spin = qobject_cast<QSpinBox *>(entries_.first()))
            spin->selectAll();
    }
}

void QZORListPrompt::onWidgetChanged()
{
    if (textEntry_) {
        // A level's count limits the others: their edits show at once whether they still fit.
        revalidateEntries();
        timer_->start();
    } else {
        updateSelectionList();
    }
}

int QZORListPrompt::levelCount(int entryIndex) const
{
    QWidget *entry = entries_.at(entryIndex);
    if (qobject_cast<QSpinBox *>(entry))
        return 1;
    // The cast relies on the constructor, which creates nothing but spin boxes and line edits.
    const QString text = static_cast<QLineEdit *>(entry)->text().trimmed();
    if (text.isEmpty() && allowEmpty_)
        return 1;
    QList<int> numbers;
    return QZORParseIntRange(text, numbers, kMaxNames) ? numbers.size() : -1;
}

qint64 QZORListPrompt::otherLevelsProduct(int entryIndex) const
{
    qint64 product = 1;
    // Stopping past the limit also rules out overflow: the last step multiplies at most 10000 by
    // 10000.
    for (int j = 0; j < entries_.size() && product <= kMaxNames; ++j) {
        // A level that does not parse is already shown invalid; it does not make the others so.
        if (j != entryIndex)
            product *= qMax(1, levelCount(j));
    }
    return product;
}

void QZORListPrompt::revalidateEntries()
{
    for (int j = 0; j < validators_.size(); ++j)
        validators_.at(j)->setString(static_cast<QLineEdit *>(entries_.at(j))->text());
}

void QZORListPrompt::updateSelectionList()
{
    // Every level's numbers are read, and their product checked, before a name is built.
    QList<QList<int>> levels;
    // Starts at 1, the count for an attribute without levels. A level kept whole adds no numbers
    // and also counts as 1.
    qint64 product = 1;
    bool failed = false;
    for (int e = 0; e < entries_.size() && !failed; ++e) {
        QList<int> numbers;
        if (auto *spin = qobject_cast<QSpinBox *>(entries_.at(e))) {
            numbers << spin->value();
        } else {
            const QString text = static_cast<QLineEdit *>(entries_.at(e))->text().trimmed();
            // An empty list keeps the level whole ("{}").
            if (!(text.isEmpty() && allowEmpty_) && !QZORParseIntRange(text, numbers, kMaxNames))
                failed = true;
        }
        product *= qMax(1, numbers.size());
        failed = failed || product > kMaxNames;
        levels.append(numbers);
    }
    QStringList names;
    // Builds the names from left to right. With 1,2 for a and 3 for c, a{}.b.c{} grows from a{1},
    // a{2} to a{1}.b, a{2}.b and then a{1}.b.c{3}, a{2}.b.c{3}. After a failure the loop is
    // skipped and names stays empty.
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
        const QList<int> &numbers = levels.at(entryIndex);
        // No numbers means the level was left empty: the mark removed in the constructor is put
        // back, giving a{}.b.c{3}.
        if (numbers.isEmpty()) {
            if (i == 0)
                names << part + kListMark;
            else
                for (QString &name : names)
                    name += QLatin1Char('.') + part + kListMark;
            continue;
        }
        QStringList expanded;
        // The product check above keeps this within kMaxNames, so the cast to int loses nothing.
        // At the first part names is still empty, hence the lower bound of 1.
        expanded.reserve(int(qMax<qint64>(1, names.size()) * numbers.size()));
        // The first part has nothing before it; one empty base lets the loop run once for it.
        const QStringList bases = i == 0 ? QStringList{QString()} : names;
        for (const QString &base : bases) {
            for (int number : numbers) {
                if (number < 0)
                    continue;
                const QString element = part + QLatin1Char('{') + QString::number(number) + QLatin1Char('}');
                expanded << (i == 0 ? element : base + QLatin1Char('.') + element);
            }
        }
        names = expanded;
    }
    // A number occurring twice in one level would give the same name twice.
    names.removeDuplicates();
    // Emitted after an invalid entry as well, so that listeners drop the names they show.
    results_ = names;
    Q_EMIT valueChanged();
}
