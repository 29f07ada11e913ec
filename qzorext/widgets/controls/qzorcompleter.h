#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QRegExp>

class QAbstractItemModel;
class QAbstractItemView;
class QCompleter;
class QLineEdit;
class QSortFilterProxyModel;

// Completion for a line edit from an item model. The popup lists the rows the filter policy
// keeps (by default: the typed text anywhere, any case); the proposed row is the one chosen
// for this text before, else the first that starts with it, else the first that contains it,
// else the first row. A choice against the proposal is learned per kind of list and kept in
// the authoring application's settings from one run to the next (read when the kind is set,
// written when the completer is destroyed, at most 100 entries). The models are not owned;
// the filter policy is. GUI thread only.
class QZOREXT_EXPORT QZORCompleter : public QObject
{
    Q_OBJECT

public:
    // Which learned choices are used; the settings group of each is its name.
    enum LearningDictionary {
        NoLearning = 0,
        Writers = 1,
        Readers = 2,
        QuickAdd = 3,
        CoordSys = 4,
        GTrans = 5,
        ProjCoordSys = 6
    };
    Q_ENUM(LearningDictionary)

    // Kept for the hosts' filter policies, which read it through filterMode(); the completer
    // itself does not look at it.
    enum FilterMode {
        FilterContains = 0, // the typed text anywhere
        FilterStartsWith = 1, // the typed text at the start
        FilterCamelCase = 2 // the typed letters as word initials (toCamelCaseQRegExp)
    };
    Q_ENUM(FilterMode)

    // The row filter: filterModel() is what the popup shows; setFilterText() applies a text.
    class IFilterPolicy
    {
    public:
        virtual ~IFilterPolicy() = default;
        virtual QSortFilterProxyModel *filterModel() = 0;
        virtual void setFilterText(const QString &text) = 0;
    };

    // A case-insensitive fixed-string filter over one proxy, which it does not own.
    class DefaultFilterPolicy : public IFilterPolicy
    {
    public:
        explicit DefaultFilterPolicy(QSortFilterProxyModel *proxy) : proxy_(proxy) {}
        QSortFilterProxyModel *filterModel() override { return proxy_; }
        void setFilterText(const QString &text) override;

    private:
        QSortFilterProxyModel *proxy_;
    };

    explicit QZORCompleter(QObject *parent = nullptr);
    // Writes the learned choices, then releases the popup completer later.
    ~QZORCompleter() override;

    // A null policy means the default one over the model (the model itself when it is a
    // QSortFilterProxyModel, else a new proxy owned by this completer). Takes the policy.
    void setCompletions(QAbstractItemModel *model, int completionRole, int filterKeyColumn, int completionColumn,
                        int filterRole, IFilterPolicy *policy = nullptr);
    void setFilterPolicy(IFilterPolicy *policy);
    IFilterPolicy *filterPolicy() const { return policy_; }
    // Empties the learned choices and reads the kind's from the settings.
    void setLearningDictionary(LearningDictionary kind);
    LearningDictionary learningDictionary() const { return dictionaryKind_; }
    void setFilterMode(FilterMode mode) { filterMode_ = mode; }
    FilterMode filterMode() const { return filterMode_; }

    // Follows the line edit's edits; the line edit is not owned.
    void setupLineEdit(QLineEdit *lineEdit);
    // Shows completions in the caller's view, which the completer then never shows, hides or
    // resizes.
    void setView(QAbstractItemView *view);

    QAbstractItemModel *completionModel() const;
    QCompleter *popupCompleter() const { return completer_; }
    QString prefix() const { return prefix_; }
    // The learned choices: typed text to the chosen row's text.
    const QHash<QString, QString> &learnedChoices() const { return dictionary_; }

    // Matches the text itself, its letters in either case with blanks anywhere, or its letters
    // as the capitals of camel-case words ("cs" finds "CoordSys"). The text is taken literally.
    static QRegExp toCamelCaseQRegExp(const QString &text);

Q_SIGNALS:
    void completed(QModelIndex index);
    void activated(QString str);
    void activated(QModelIndex index);

public Q_SLOTS:
    void complete(QString prefix);
    void setFromIndex(QModelIndex index);

private Q_SLOTS:
    void finishCompletion();

private:
    QString filterKeyText(const QModelIndex &index) const;
    static QString groupOf(LearningDictionary kind);

    QAbstractItemModel *sourceModel_ = nullptr;
    QSortFilterProxyModel *filteredModel_ = nullptr;
    QCompleter *completer_ = nullptr;
    QLineEdit *lineEdit_ = nullptr;
    int completionRole_;
    bool completing_ = false;
    FilterMode filterMode_ = FilterContains;
    QHash<QString, QString> dictionary_;
    QString prefix_;
    QPersistentModelIndex bestIndex_;
    LearningDictionary dictionaryKind_ = NoLearning;
    IFilterPolicy *policy_ = nullptr;
    QPersistentModelIndex lastIndex_;
    QAbstractItemView *view_ = nullptr;
    bool ownView_ = false;
};
