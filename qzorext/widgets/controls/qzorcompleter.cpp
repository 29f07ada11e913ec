/*
 * Proposes rows of a filtered item model for the text typed in a line edit and remembers choices
 * that went against the proposal. setCompletions builds or takes the filter; complete applies each
 * typed text to it, picks a row and selects it in the view. A choice reaches setFromIndex from the
 * popup or through finishCompletion when editing ends, is compared with the proposed row for
 * learning, and goes out as the activated signals. Learned choices live in dictionary_, filled by
 * setLearningDictionary and written back by the destructor.
 */
#include "widgets/controls/qzorcompleter.h"

#include "models/qzoritemdatarole.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>

#include <memory>

namespace {

constexpr int kMaxSavedChoices = 100;

// A character of the typed text as a literal inside a pattern.
QString literal(QChar c)
{
    return QRegExp::escape(QString(c));
}

} // namespace

void QZORCompleter::DefaultFilterPolicy::setFilterText(const QString &text)
{
    proxy_->invalidate();
    proxy_->setFilterFixedString(text);
}

QZORCompleter::QZORCompleter(QObject *parent)
    : QObject(parent)
    , completer_(new QCompleter(this))
    , completionRole_(FormatLongNameRole)
{
    view_ = completer_->popup();
    if (auto *list = qobject_cast<QListView *>(view_))
        list->setUniformItemSizes(true);
}

QZORCompleter::~QZORCompleter()
{
    if (dictionaryKind_ != NoLearning) {
        std::unique_ptr<QSettings> settings(QZORSettingsMgr::getLoomsteadSettings(nullptr));
        settings->beginGroup(groupOf(dictionaryKind_));
        int written = 0;
        for (auto it = dictionary_.constBegin(); it != dictionary_.constEnd() && written < kMaxSavedChoices;
             ++it, ++written)
            settings->setValue(it.key(), it.value());
    }
    completer_->deleteLater();
    delete policy_;
}

// These names are the groups in the stored settings, so a changed string would no longer find the
// choices saved under the old one.
QString QZORCompleter::groupOf(LearningDictionary kind)
{
    switch (kind) {
    case Writers:
        return QStringLiteral("Writers");
    case Readers:
        return QStringLiteral("Readers");
    case QuickAdd:
        return QStringLiteral("Quick Add");
    case CoordSys:
        return QStringLiteral("CoordSys");
    case GTrans:
        return QStringLiteral("GTrans");
    case ProjCoordSys:
        return QStringLiteral("ProjCoordSys");
    case NoLearning:
        break;
    }
    return QString();
}

void QZORCompleter::setCompletions(QAbstractItemModel *model, int completionRole, int filterKeyColumn,
                                   int completionColumn, int filterRole, IFilterPolicy *policy)
{
    completionRole_ = completionRole;
    completer_->setModel(model);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->setCompletionRole(completionRole);
    completer_->setCompletionColumn(completionColumn);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!policy) {
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(model);
        // A model that is already a sorting proxy is used directly, which changes its own sort and
        // filter settings. Another model gets a proxy in front of it and keeps its order.
        if (!proxy) {
            proxy = new QSortFilterProxyModel(completer_);
            proxy->setSourceModel(model);
        }
        proxy->setDynamicSortFilter(true);
        proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy->setFilterRole(filterRole);
        proxy->setFilterKeyColumn(filterKeyColumn);
        proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy->sort(0, Qt::AscendingOrder);
        policy = new DefaultFilterPolicy(proxy);
    }
    filteredModel_ = policy->filterModel();
    // This replaces the model QCompleter gave its popup, so the view lists the policy's rows
    // rather than QCompleter's own matches. It has to come after completer_->setModel, which sets
    // the popup's model again.
    view_->setModel(filteredModel_);
    sourceModel_ = model;
    setFilterPolicy(policy);
}

void QZORCompleter::setFilterPolicy(IFilterPolicy *policy)
{
    // Setting the same policy again must not delete it. filteredModel_ is not touched here, so a
    // policy set directly has to work on the model already shown.
    if (policy == policy_)
        return;
    delete policy_;
    policy_ = policy;
}

void QZORCompleter::setLearningDictionary(LearningDictionary kind)
{
    dictionary_.clear();
    dictionaryKind_ = kind;
    if (kind == NoLearning)
        return;
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getLoomsteadSettings(nullptr));
    settings->beginGroup(groupOf(kind));
    // allKeys, not childKeys: a "/" in a typed text makes a subgroup of the key.
    for (const QString &key : settings->allKeys())
        dictionary_.insert(key, settings->value(key).toString());
}

void QZORCompleter::setupLineEdit(QLineEdit *lineEdit)
{
    if (!ownView_)
        completer_->setWidget(lineEdit);
    connect(completer_, qOverload<const QModelIndex &>(&QCompleter::activated), this, &QZORCompleter::setFromIndex);
    // textEdited follows the user's typing only, so a setText by the program or by complete itself
    // does not start another completion.
    connect(lineEdit, &QLineEdit::textEdited, this, &QZORCompleter::complete);
    connect(lineEdit, &QLineEdit::editingFinished, this, &QZORCompleter::finishCompletion);
    lineEdit_ = lineEdit;
}

void QZORCompleter::setView(QAbstractItemView *view)
{
    view_ = view;
    ownView_ = true;
    if (filteredModel_)
        view_->setModel(filteredModel_);
}

QAbstractItemModel *QZORCompleter::completionModel() const
{
    return filteredModel_;
}

QString QZORCompleter::filterKeyText(const QModelIndex &index) const
{
    return filteredModel_->index(index.row(), filteredModel_->filterKeyColumn()).data(Qt::DisplayRole).toString();
}

void QZORCompleter::complete(QString text)
{
    // Forgetting the last activation lets the same row be chosen again after new typing.
    lastIndex_ = QPersistentModelIndex();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() && lineEdit_)
        lineEdit_->setText(QString());
    prefix_ = trimmed;
    if (policy_)
        policy_->setFilterText(trimmed);
    completing_ = true;
    if (!filteredModel_)
        return;

    const QString typed = text.toLower();
    const int column = filteredModel_->filterKeyColumn();
    QModelIndex proposal;
    bool prefixMatch = false;
    const auto learned = dictionaryKind_ != NoLearning ? dictionary_.constFind(text) : dictionary_.constEnd();
    const bool haveLearned = learned != dictionary_.constEnd();
    const int rows = filteredModel_->rowCount();
    // Ranks the rows in one pass: learned, then prefix, then substring. For "me" over Acme,
    // Mercator and Metric, Acme is taken first as a substring match, Mercator replaces it as a
    // prefix match, and Metric wins only if it was learned for "me". That last chance is why the
    // loop goes on after a prefix match.
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = filteredModel_->index(row, column);
        const QString shown = index.data(Qt::DisplayRole).toString();
        if (haveLearned && shown == learned.value()) {
            proposal = index;
            break;
        }
        if (prefixMatch)
            continue;
        const QString lower = shown.toLower();
        if (lower.startsWith(typed)) {
            proposal = index;
            prefixMatch = true;
        } else if (!proposal.isValid() && lower.contains(typed)) {
            proposal = index;
        }
    }
    // A policy may keep rows whose key column lacks the typed text; the first of them is then
    // proposed.
    if (!proposal.isValid() && rows > 0)
        proposal = filteredModel_->index(0, column);

    if (!proposal.isValid()) {
        if (!ownView_)
            view_->resize(view_->width(), 0);
    } else {
        bestIndex_ = proposal;
        view_->setCurrentIndex(filteredModel_->index(proposal.row(), 0));
        // While the popup opens, no signal of the edit may start complete or finishCompletion
        // again.
        const bool blocked = lineEdit_ ? lineEdit_->blockSignals(true) : false;
        // The popup needs the line edit it hangs from; without one there is nothing to show.
        if (!ownView_ && completer_->widget())
            completer_->complete();
        view_->scrollTo(filteredModel_->index(proposal.row(), 0), QAbstractItemView::EnsureVisible);
        if (lineEdit_)
            lineEdit_->blockSignals(blocked);
    }
    Q_EMIT completed(proposal);
}

void QZORCompleter::finishCompletion()
{
    // editingFinished can come twice, on Return and on loss of focus; completing_ lets only the
    // first one after typing count.
    if (!completing_)
        return;
    completing_ = false;
    if (!view_->isVisible())
        return;
    const QModelIndex current = view_->currentIndex();
    if (lineEdit_ && !lineEdit_->text().isEmpty() && current.isValid()) {
        if (!ownView_)
            view_->hide();
        setFromIndex(current);
        lineEdit_->home(false);
    } else {
        Q_EMIT activated(QModelIndex());
    }
}

void QZORCompleter::setFromIndex(QModelIndex index)
{
    // QCompleter and finishCompletion can both report the same row, so a repeat is dropped. An
    // invalid index has no flags and is dropped too.
    if (!(index.flags() & Qt::ItemIsSelectable) || index == lastIndex_)
        return;
    // Picking the proposed row teaches nothing. If "me" proposed Mercator and the user picks
    // Metric, "me" is stored with Metric, and complete proposes that row next time. Rows marked by
    // MoreFormatsRowRole are not learned.
    if (dictionaryKind_ != NoLearning && index.row() != bestIndex_.row() && !index.data(MoreFormatsRowRole).toBool())
        dictionary_.insert(prefix_, filterKeyText(index));
    Q_EMIT activated(index.data(completionRole_).toString());
    Q_EMIT activated(index);
    lastIndex_ = index;
}

// For "cs" the two built parts are [cC][sS] and C[^A-Z]*S[^A-Z]*; the second matches CoordSys as
// C, oord, S, ys. The joined pattern is case-sensitive, since otherwise capitals would not mark
// the word starts.
QRegExp QZORCompleter::toCamelCaseQRegExp(const QString &text)
{
    QString anyCase;
    QString initials;
    for (const QChar c : text) {
        if (c.isLetter()) {
            anyCase += QLatin1Char('[') + literal(c.toLower()) + literal(c.toUpper()) + QLatin1Char(']');
            initials += literal(c.toUpper()) + QStringLiteral("[^A-Z]*");
        } else if (c.isSpace()) {
            anyCase += QStringLiteral("[\\s]*");
            initials += literal(c);
        } else {
            anyCase += literal(c);
            initials += literal(c);
        }
    }
    const QRegExp a(anyCase, Qt::CaseSensitive, QRegExp::RegExp);
    const QRegExp b(initials, Qt::CaseSensitive, QRegExp::RegExp);
    if (a.isValid() && b.isValid())
        return QRegExp(QRegExp::escape(text) + QLatin1Char('|') + anyCase + QLatin1Char('|') + initials,
                       Qt::CaseSensitive, QRegExp::RegExp);
    return QRegExp(QRegExp::escape(text), Qt::CaseInsensitive, QRegExp::RegExp);
}
