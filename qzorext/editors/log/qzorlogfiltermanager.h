#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QString>

class QAction;
class QWidget;

// The level filter and navigation actions of one log file widget: three checkable toggles
// (errors, warnings, information) whose texts carry the counts, and the find actions for the
// previous and next error and warning, enabled from the first counted line of their kind. It
// keeps texts and tips in step; the log file widget applies the filter. The actions belong to
// the manager. GUI thread only.
class QZOREXT_EXPORT QZORLogFilterManager : public QObject
{
    Q_OBJECT

public:
    explicit QZORLogFilterManager(QWidget *parent);

    void addErrorCount();
    void addWarningCount();
    void clearCounts();
    // Unchecks the three toggles; the counts stay.
    void resetFilters();

    int errorCount() const { return errorCount_; }
    int warningCount() const { return warningCount_; }

    QAction *errorToggleAction() const { return errorToggle_; }
    QAction *warningToggleAction() const { return warningToggle_; }
    QAction *infoToggleAction() const { return infoToggle_; }
    QAction *prevErrorAction() const { return prevError_; }
    QAction *nextErrorAction() const { return nextError_; }
    QAction *prevWarningAction() const { return prevWarning_; }
    QAction *nextWarningAction() const { return nextWarning_; }

private Q_SLOTS:
    void changeErrorFilterMessage(bool checked);
    void changeWarningFilterMessage(bool checked);
    void changeInfoFilterMessage(bool checked);

private:
    QAction *makeAction(const QString &icon, const QString &text, const QString &tip);
    void changeToggleTip(QAction *action, bool checked);
    QString stateTip(QAction *action) const;

    QAction *errorToggle_;
    QAction *warningToggle_;
    QAction *infoToggle_;
    QAction *prevError_;
    QAction *nextError_;
    QAction *prevWarning_;
    QAction *nextWarning_;
    int errorCount_ = 0;
    int warningCount_ = 0;
    QString noErrorsText_;
    QString noWarningsText_;
    QString errorsText_;
    QString warningsText_;
    QString prevErrorText_;
    QString nextErrorText_;
    QString prevWarningText_;
    QString nextWarningText_;
};
