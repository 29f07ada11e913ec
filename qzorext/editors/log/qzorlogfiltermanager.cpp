/*
 * Builds the seven actions that filter and step through a log, and keeps their texts, tips and
 * enabled state in line with two counters and three check marks. Counting enters through
 * addErrorCount and addWarningCount, which rewrite a toggle's text; clearCounts takes both back to
 * zero. A toggle changed by the user or by resetFilters reports through its toggled signal, which
 * ends in changeToggleTip, where the tips are worked out from the check marks.
 */
#include "editors/log/qzorlogfiltermanager.h"

#include "core/qzoriconcache.h"

#include <QAction>
#include <QWidget>

// An action without a tool tip of its own shows its text instead, so setting one keeps the
// changing count out of the tip.
static void setTips(QAction *action, const QString &tip)
{
    action->setStatusTip(tip);
    action->setToolTip(tip);
}

QZORLogFilterManager::QZORLogFilterManager(QWidget *parent)
    : QObject(parent)
    , noErrorsText_(tr("0 &Errors"))
    , noWarningsText_(tr("0 &Warnings"))
    , errorsText_(tr("%1 &Errors"))
    , warningsText_(tr("%1 &Warnings"))
    , prevErrorText_(tr("Find Previous Error"))
    , nextErrorText_(tr("Find Next Error"))
    , prevWarningText_(tr("Find Previous Warning"))
    , nextWarningText_(tr("Find Next Warning"))
{
    errorToggle_ =
        makeAction(QStringLiteral(":/images/translation_log_error.png"), noErrorsText_, tr("Show Error messages"));
    warningToggle_ =
        makeAction(QStringLiteral(":/images/translation_log_warn.png"), noWarningsText_, tr("Show Warning messages"));
    infoToggle_ = makeAction(QStringLiteral(":/images/translation_log_info.png"), tr("&Information"),
                             tr("Show Information messages"));
    prevError_ = makeAction(QStringLiteral(":/images/toolbar_prev.png"), prevErrorText_, prevErrorText_);
    nextError_ = makeAction(QStringLiteral(":/images/toolbar_next.png"), nextErrorText_, nextErrorText_);
    prevWarning_ = makeAction(QStringLiteral(":/images/toolbar_prev.png"), prevWarningText_, prevWarningText_);
    nextWarning_ = makeAction(QStringLiteral(":/images/toolbar_next.png"), nextWarningText_, nextWarningText_);
    for (QAction *toggle : {errorToggle_, warningToggle_, infoToggle_}) {
        toggle->setCheckable(true);
        toggle->setChecked(false);
    }
    for (QAction *find : {prevError_, nextError_, prevWarning_, nextWarning_})
        find->setEnabled(false);
    connect(errorToggle_, &QAction::toggled, this, &QZORLogFilterManager::changeErrorFilterMessage);
    connect(warningToggle_, &QAction::toggled, this, &QZORLogFilterManager::changeWarningFilterMessage);
    connect(infoToggle_, &QAction::toggled, this, &QZORLogFilterManager::changeInfoFilterMessage);
}

QAction *QZORLogFilterManager::makeAction(const QString &icon, const QString &text, const QString &tip)
{
    auto *action = new QAction(QZORThemedIcon(icon), text, this);
    setTips(action, tip);
    return action;
}

void QZORLogFilterManager::addErrorCount()
{
    ++errorCount_;
    errorToggle_->setText(errorsText_.arg(errorCount_));
    // Only the step from 0 to 1 changes the find actions; clearCounts returns the count to 0, so
    // the next error enables them again.
    if (errorCount_ == 1) {
        prevError_->setEnabled(true);
        nextError_->setEnabled(true);
    }
}

void QZORLogFilterManager::addWarningCount()
{
    ++warningCount_;
    warningToggle_->setText(warningsText_.arg(warningCount_));
    if (warningCount_ == 1) {
        prevWarning_->setEnabled(true);
        nextWarning_->setEnabled(true);
    }
}

void QZORLogFilterManager::clearCounts()
{
    errorCount_ = 0;
    warningCount_ = 0;
    errorToggle_->setText(noErrorsText_);
    warningToggle_->setText(noWarningsText_);
    for (QAction *find : {prevError_, nextError_, prevWarning_, nextWarning_})
        find->setEnabled(false);
}

void QZORLogFilterManager::resetFilters()
{
    // Each toggle that was checked emits toggled here, so the tips are worked out after every step
    // and end with the "Show" wording.
    for (QAction *toggle : {errorToggle_, warningToggle_, infoToggle_})
        toggle->setChecked(false);
}

QString QZORLogFilterManager::stateTip(QAction *action) const
{
    const bool on = action->isChecked();
    if (action == errorToggle_)
        return on ? tr("Hide Error messages") : tr("Show Error messages");
    if (action == warningToggle_)
        return on ? tr("Hide Warning messages") : tr("Show Warning messages");
    return on ? tr("Hide Information messages") : tr("Show Information messages");
}

void QZORLogFilterManager::changeToggleTip(QAction *action, bool checked)
{
    const QList<QAction *> toggles{errorToggle_, warningToggle_, infoToggle_};
    // The signal arrives after the check mark has changed, so the count already includes the new
    // state of the action.
    int count = 0;
    for (QAction *toggle : toggles)
        count += toggle->isChecked() ? 1 : 0;
    if (count != 1) {
        for (QAction *toggle : toggles)
            setTips(toggle, stateTip(toggle));
    } else if (checked) {
        // This is now the sole checked toggle: unchecking it would leave none, so its tip offers
        // all messages. The count was 0 before, so the other two tips already say "Show".
        setTips(action, tr("Show all messages"));
    } else {
        // One of two was unchecked. With errors and warnings checked, unchecking warnings gives a
        // count of 1: warnings say "Show Warning messages" and errors change from "Hide Error
        // messages" to "Show all messages".
        setTips(action, stateTip(action));
        for (QAction *toggle : toggles) {
            if (toggle->isChecked()) {
                setTips(toggle, tr("Show all messages"));
                break;
            }
        }
    }
}

void QZORLogFilterManager::changeErrorFilterMessage(bool checked)
{
    changeToggleTip(errorToggle_, checked);
}

void QZORLogFilterManager::changeWarningFilterMessage(bool checked)
{
    changeToggleTip(warningToggle_, checked);
}

void QZORLogFilterManager::changeInfoFilterMessage(bool checked)
{
    changeToggleTip(infoToggle_, checked);
}
