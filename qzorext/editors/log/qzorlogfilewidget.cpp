/*
 * Turns log messages into coloured lines of the display without holding up the GUI for long. A
 * message given to log() travels as a posted event into a buffer of runs, each run holding text of
 * one level. Timers, and a change of level, then move the runs to the display in slices that share
 * one deadline per pass of the event loop. flush() and parseLogFile() use the same line-splitting
 * code with no deadline, so they finish before returning. Signals and the raising of the widget
 * follow once the text is in the display. The filter toggles and the navigation actions work on
 * the display directly.
 */
#include "editors/log/qzorlogfilewidget.h"

#include "commands/log/qzorlogevent.h"
#include "core/qzorsettings.h"
#include "editors/log/logfileformat_p.h"
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfiltermanager.h"
#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorhelp/qzorhelpassistant.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorres/qzorthemesettings.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QScrollBar>

namespace {
// Period of the repeating timer, which picks up messages of one level that no change of level has
// pushed out yet.
constexpr int kFlushIntervalMs = 200;
// Longest text handed to the display as one message. A line of 10,000 characters becomes pieces of
// 4096, 4096 and 1808, each a message of its own.
constexpr int kPieceLength = 4096;
constexpr int kMaxLines = 1000000;
// GUI time one pass of the event loop spends showing lines; well below what a user notices.
constexpr int kSliceMs = 15;
} // namespace

QZORLogFileWidget::QZORLogFileWidget(const QString &helpKeyword, QWidget *parent, IZORSession *session)
    : QZORLogWidget(parent)
    , display_(new QZORLogDisplayWidget(this))
    , session_(session)
    , helpKeyword_(helpKeyword)
    , filterManager_(new QZORLogFilterManager(this))
{
    QZORLogEvent::registeredEventType();
    display_->setReadOnly(true);
    // setReadOnly() replaces the interaction flags, so keyboard selection has to be added after
    // it.
    display_->setTextInteractionFlags(display_->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    display_->setWordWrap(false);
    display_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    display_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With undo on, the document would record each appended line as a step to take back.
    display_->setUndoRedoEnabled(false);
    display_->setFindAndClearEnabled();
    display_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(display_, &QZORLogDisplayWidget::statusMessage, this, &QZORLogFileWidget::statusMessage);
    connect(&flushTimer_, &QTimer::timeout, this, &QZORLogFileWidget::displayBufferedMessages);
    flushTimer_.start(kFlushIntervalMs);
    // Fires once per start; displayBufferedMessages() starts it again only while text is left, so
    // an idle log does not spin the event loop.
    sliceTimer_.setSingleShot(true);
    sliceTimer_.setInterval(0);
    connect(&sliceTimer_, &QTimer::timeout, this, &QZORLogFileWidget::displayBufferedMessages);
    // A zero timer started in a pass of the event loop may fire in that same pass, so the
    // dispatcher's signals, not the timer, tell where a pass begins.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread())) {
        for (auto signal : {&QAbstractEventDispatcher::aboutToBlock, &QAbstractEventDispatcher::awake})
            connect(dispatcher, signal, this, [this] { passStarted_ = true; });
    }
    updateFont();

    if (session_ && session_->logFile())
        session_->logFile()->setCallback(&QZORLogManager::logFileCallBack);

    setFocusProxy(display_);
    display_->setMaxLine(kMaxLines);
    display_->saveAction()->setText(tr("&Save Log Text..."));
    // Drops whatever was connected to the action before, so that it runs only clear(), which
    // resets the counts and filters along with the text.
    disconnect(display_->clearAction(), &QAction::triggered, nullptr, nullptr);
    connect(display_->clearAction(), &QAction::triggered, this, &QZORLogFileWidget::clear);

    connect(filterManager_->errorToggleAction(), &QAction::toggled, this, &QZORLogFileWidget::errorToggleChanged);
    connect(filterManager_->warningToggleAction(), &QAction::toggled, this, &QZORLogFileWidget::warningToggleChanged);
    connect(filterManager_->infoToggleAction(), &QAction::toggled, this, &QZORLogFileWidget::infoToggleChanged);
    connect(filterManager_->prevErrorAction(), &QAction::triggered, this, &QZORLogFileWidget::previousErrorTriggered);
    connect(filterManager_->nextErrorAction(), &QAction::triggered, this, &QZORLogFileWidget::nextErrorTriggered);
    connect(filterManager_->prevWarningAction(), &QAction::triggered, this,
            &QZORLogFileWidget::previousWarningTriggered);
    connect(filterManager_->nextWarningAction(), &QAction::triggered, this, &QZORLogFileWidget::nextWarningTriggered);
}

QZORLogFileWidget::~QZORLogFileWidget()
{
    QZORLogManager::instance()->unregisterLogWidget(this);
}

void QZORLogFileWidget::log(const QString &message, const QZORLogLevel &level)
{
    // postEvent() may be called from another thread and takes ownership of the event; the buffer
    // is then touched only in the widget's own thread. The low priority lets normal-priority
    // events waiting in the same queue go first.
    QCoreApplication::postEvent(this, new QZORLogEvent(message, level), Qt::LowEventPriority);
}

void QZORLogFileWidget::log(ZOR_MsgLevel level, const QString &message)
{
    log(message, QZORLogLevel::fromZORMsgLevel(level));
}

void QZORLogFileWidget::closeEvent(QCloseEvent *event)
{
    // Brings in messages still queued or buffered before the close goes on.
    flush();
    QZORLogWidget::closeEvent(event);
}

bool QZORLogFileWidget::event(QEvent *event)
{
    if (event->type() == QZORLogEvent::registeredEventType()) {
        auto *logEvent = static_cast<QZORLogEvent *>(event);
        bufferMessage(logEvent->getMessage(), logEvent->getLevel());
        return true;
    }
    return QWidget::event(event);
}

void QZORLogFileWidget::bufferMessage(const QString &message, const QZORLogLevel &level)
{
    // A new level tries to show the earlier runs at once. That may leave some behind when the
    // slice is spent, or run listeners that add to the buffer, so the next test looks at the
    // buffer afresh. Two WARN messages "a" and "b" share the run "a\nb\n"; an ERROR after them
    // starts a second run if the first is still waiting.
    if (!buffer_.isEmpty() && level.level() != buffer_.last().level.level())
        displayBufferedMessages();
    if (buffer_.isEmpty() || level.level() != buffer_.last().level.level())
        buffer_.append({QString(), level});
    QString &text = buffer_.last().text;
    text += message;
    // Keeps messages of one run on separate lines, without doubling a line end the message already
    // has.
    if (!message.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
}

void QZORLogFileWidget::displayBufferedMessages()
{
    if (buffer_.isEmpty())
        return;
    // One slice per pass of the event loop: every call in the same pass shares its deadline, and
    // the zero timer comes back for what is left.
    if (passStarted_) {
        // Cleared on first use, so later calls in this pass, from either timer or from
        // bufferMessage(), keep the deadline already running.
        passStarted_ = false;
        sliceDeadline_.setRemainingTime(kSliceMs, Qt::PreciseTimer);
    }
    showBuffered(&sliceDeadline_);
    if (!buffer_.isEmpty())
        sliceTimer_.start();
}

void QZORLogFileWidget::flush()
{
    // Queued events must reach the buffer first, or their messages would be missed by the final
    // showBuffered(), which has no deadline. Needs the widget's own thread, as sendPostedEvents()
    // does.
    QCoreApplication::sendPostedEvents(this, QZORLogEvent::registeredEventType());
    showBuffered(nullptr);
}

void QZORLogFileWidget::showBuffered(const QDeadlineTimer *deadline)
{
    // Once the slice is spent, the level changes still arriving in this pass cost nothing.
    while (!buffer_.isEmpty() && !(deadline && deadline->hasExpired())) {
        // Refers into the buffer, so it must not be used once takeFirst() has removed the run or
        // announce() has let listeners change the buffer.
        BufferedRun &run = buffer_.first();
        const int shownLength = showLines(run.text, run.level, deadline);
        // The time ran out before the first piece; the run stays as it is and nothing is
        // announced.
        if (shownLength == 0)
            return;
        // Copied because announce() needs the level after the run may be gone.
        const QZORLogLevel level = run.level;
        const bool whole = shownLength == run.text.size();
        QString shown;
        if (whole) {
            shown = buffer_.takeFirst().text;
        } else {
            // Keeps the rest at the front for the next slice. If "abc\ndef\n" stops after its
            // first line, 4 characters are shown and "def\n" stays, so listeners hear of one run
            // in several parts.
            shown = run.text.left(shownLength);
            run.text.remove(0, shownLength);
        }
        // Listeners run after the buffer is consistent: a flush from one of them goes on in order.
        announce(shown, level);
        if (!whole)
            return;
    }
}

QColor QZORLogFileWidget::levelColour(int level)
{
    // The theme is asked once per level; clear() empties the cache, so lines logged after it read
    // the theme again.
    auto it = colourCache_.constFind(level);
    if (it != colourCache_.constEnd())
        return *it;
    const QColor colour = toQColor(QZORThemeSettings::instance()->logPenColor(QZORLogLevel(level)));
    colourCache_.insert(level, colour);
    return colour;
}

void QZORLogFileWidget::displayMessage(const QString &message, const QZORLogLevel &level)
{
    // Goes past the buffer, so this text appears ahead of messages still waiting there.
    showLines(message, level, nullptr);
    announce(message, level);
}

// Returns how many characters of the message are dealt with, line ends included; less than its
// size means the deadline stopped it.
int QZORLogFileWidget::showLines(const QString &message, const QZORLogLevel &level, const QDeadlineTimer *deadline)
{
    // Must be read before appending. The view follows new lines only if the text cursor stood at
    // the end; a reader who has put the cursor elsewhere is not scrolled away.
    const bool atEnd = display_->textCursor().atEnd();

    QTextCharFormat format;
    format.setForeground(QBrush(levelColour(level.level())));
    // For counting and filtering, WARN_BOLD is treated as WARN and FATAL as ERROR. The colour
    // above and announce() still use the original level.
    int shownLevel = level.level();
    if (shownLevel == QZORLogLevel::WARN_BOLD) {
        format.setFontWeight(QFont::Bold);
        shownLevel = QZORLogLevel::WARN;
    } else if (shownLevel == QZORLogLevel::FATAL) {
        shownLevel = QZORLogLevel::ERROR;
    }

    const bool errorOn = filterManager_->errorToggleAction()->isChecked();
    const bool warningOn = filterManager_->warningToggleAction()->isChecked();
    const bool anyOn = errorOn || warningOn || filterManager_->infoToggleAction()->isChecked();
    // With all three toggles off nothing is hidden. With only the warning toggle on, an error line
    // is added hidden. Information lines are not marked here, since the display keeps them out of
    // its warnings and errors document.
    const bool hidden =
        anyOn && ((shownLevel == QZORLogLevel::ERROR && !errorOn) || (shownLevel == QZORLogLevel::WARN && !warningOn));
    int position = 0;
    display_->beginAppending();
    while (position < message.size()) {
        // An empty line ends where it starts, so the inner loop is skipped and no message is
        // logged for it.
        int lineEnd = message.indexOf(QLatin1Char('\n'), position);
        if (lineEnd < 0)
            lineEnd = message.size();
        // A stop inside a long line falls on a piece boundary, so the rest is cut the same way.
        while (position < lineEnd) {
            // Tested before each piece: stopping a 10,000-character line after one piece returns
            // 4096, and the remaining 5904 are later cut into 4096 and 1808, just as without the
            // stop.
            if (deadline && deadline->hasExpired())
                break;
            const int pieceLength = qMin(kPieceLength, lineEnd - position);
            // Counted per piece, in step with the messages given to the display, so a long error
            // line adds more than one.
            if (shownLevel == QZORLogLevel::ERROR)
                filterManager_->addErrorCount();
            else if (shownLevel == QZORLogLevel::WARN)
                filterManager_->addWarningCount();
            display_->logMessage(message.mid(position, pieceLength), format, QZORLogLevel(shownLevel), hidden);
            position += pieceLength;
        }
        if (position < lineEnd)
            break;
        // Steps over the line end. The qMin covers a last line without one: for "ab" lineEnd is 2
        // and position stays at 2, not 3.
        position = qMin(lineEnd + 1, int(message.size()));
    }
    display_->endAppending();
    // Has to follow endAppending(), which is where the scroll bars take the new lines into
    // account.
    if (atEnd)
        display_->verticalScrollBar()->setValue(display_->verticalScrollBar()->maximum());
    return position;
}

void QZORLogFileWidget::announce(const QString &shown, const QZORLogLevel &level)
{
    bool showWidget = false;
    switch (level.level()) {
    case QZORLogLevel::WARN_BOLD:
    case QZORLogLevel::WARN:
        Q_EMIT warningLogged(shown);
        break;
    case QZORLogLevel::ERROR:
        Q_EMIT errorLogged(shown);
        showWidget = true;
        break;
    case QZORLogLevel::FATAL:
        Q_EMIT fatalLogged(shown);
        break;
    default:
        break;
    }
    // The request to come to the front lasts for one announcement of whatever level, and is used
    // up even while forced showing is disabled. Among the levels, only ERROR shows and raises the
    // widget by itself; FATAL just emits its signal.
    if (bringToFrontOnNextMessage_ || showWidget) {
        if (!forceShowDisabled_)
            raiseWalk(showWidget);
        bringToFrontOnNextMessage_ = false;
    }
}

void QZORLogFileWidget::raiseWalk(bool show)
{
    // raise() only reorders a widget among its siblings, so each ancestor is raised too, up to and
    // including the nearest dock widget, or to the top if there is none.
    for (QWidget *widget = this; widget; widget = widget->parentWidget()) {
        if (show)
            widget->show();
        widget->raise();
        if (qobject_cast<QDockWidget *>(widget))
            break;
    }
}

void QZORLogFileWidget::raiseToFront(bool show)
{
    if (!forceShowDisabled_)
        raiseWalk(show);
}

void QZORLogFileWidget::bringToFrontOnNextLogMessage()
{
    bringToFrontOnNextMessage_ = true;
}

void QZORLogFileWidget::enableForceShow()
{
    forceShowDisabled_ = false;
}

void QZORLogFileWidget::disableForceShow()
{
    forceShowDisabled_ = true;
}

void QZORLogFileWidget::parseLogFile(const QString &text)
{
    const QVector<qzor::LogFileEntry> entries = qzor::parseLogFileEntries(text);
    for (const qzor::LogFileEntry &entry : entries) {
        QStringList lines = entry.continuation;
        lines.prepend(entry.message);
        // Continuation lines take the level of their entry: message "a" with "b" and "c" is shown
        // as three lines of that level. Entries are announced like live messages, so an error in
        // the loaded text emits its signal and can raise the widget.
        displayMessage(lines.join(QLatin1Char('\n')), entry.level);
    }
    // Shows the start of the loaded text. With the cursor away from the end, showLines() also
    // stops following new lines.
    display_->moveCursor(QTextCursor::Start);
    display_->ensureCursorVisible();
}

void QZORLogFileWidget::updateFont()
{
    const QString value =
        QZORSettingsMgr::GetSettingString(1, QStringLiteral("Log Font"), LSSettingsMgr::GetDefaultLogFont().family());
    // Starting from the default font matters when the value is a bare family name, like the
    // fallback above: fromString() then changes the family and keeps the default size.
    QFont font = LSSettingsMgr::GetDefaultLogFont();
    if (!font.fromString(value))
        font = LSSettingsMgr::GetDefaultLogFont();
    display_->setFont(font);
}

void QZORLogFileWidget::setWordWrap(bool on)
{
    display_->setWordWrap(on);
}

void QZORLogFileWidget::clear()
{
    // Runs still in the buffer are left alone and appear in the emptied display afterwards.
    display_->clearDisplay();
    filterManager_->clearCounts();
    filterManager_->resetFilters();
    colourCache_.clear();
}

void QZORLogFileWidget::errorToggleChanged(bool checked)
{
    // The display takes all three states at once, so each toggle handler passes its own new state
    // and reads the other two from their actions.
    display_->toggleChanged(filterManager_->infoToggleAction()->isChecked(),
                            filterManager_->warningToggleAction()->isChecked(), checked);
}

void QZORLogFileWidget::warningToggleChanged(bool checked)
{
    display_->toggleChanged(filterManager_->infoToggleAction()->isChecked(), checked,
                            filterManager_->errorToggleAction()->isChecked());
}

void QZORLogFileWidget::infoToggleChanged(bool checked)
{
    display_->toggleChanged(checked, filterManager_->warningToggleAction()->isChecked(),
                            filterManager_->errorToggleAction()->isChecked());
}

// Navigating to a kind that the filter hides first shows that kind.
static void showKind(QAction *kind, QAction *other, QAction *information)
{
    // With every toggle off all kinds are visible, so nothing needs switching on. With only
    // information on, setChecked() emits toggled, and the display has changed its filter before
    // the caller starts its search.
    if (!kind->isChecked() && (other->isChecked() || information->isChecked()))
        kind->setChecked(true);
}

void QZORLogFileWidget::previousErrorTriggered()
{
    showKind(errorToggleAction(), warningToggleAction(), infoToggleAction());
    display_->findPreviousError();
}

void QZORLogFileWidget::nextErrorTriggered()
{
    showKind(errorToggleAction(), warningToggleAction(), infoToggleAction());
    display_->findNextError();
}

void QZORLogFileWidget::previousWarningTriggered()
{
    showKind(warningToggleAction(), errorToggleAction(), infoToggleAction());
    display_->findPreviousWarning();
}

void QZORLogFileWidget::nextWarningTriggered()
{
    showKind(warningToggleAction(), errorToggleAction(), infoToggleAction());
    display_->findNextWarning();
}

void QZORLogFileWidget::onHelpKeyPressed()
{
    if (!helpKeyword_.isEmpty())
        QZORHelpAssistant::instance().showHelp(helpKeyword_, true);
}

void QZORLogFileWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::HelpContents))
        onHelpKeyPressed();
    // Accepts keys it does nothing with as well, so they do not go on to the parent widget.
    event->accept();
}

void QZORLogFileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizes the display by hand to fill the widget.
    display_->resize(size());
}

QSize QZORLogFileWidget::sizeHint() const
{
    return QSize(1000, 200);
}

QTextDocument *QZORLogFileWidget::document() const
{
    // The document shown at the moment; a filter change can switch the display to its other one,
    // so do not hold on to the pointer across toggles.
    return display_->document();
}

bool QZORLogFileWidget::hasSelectedText() const
{
    return display_->textCursor().hasSelection();
}

QList<QAction *> QZORLogFileWidget::logActions() const
{
    return display_->actions();
}

QAction *QZORLogFileWidget::errorToggleAction() const
{
    // Checking this action from code filters just as a click does, because the constructor
    // connects to toggled and not to triggered.
    return filterManager_->errorToggleAction();
}
QAction *QZORLogFileWidget::warningToggleAction() const
{
    return filterManager_->warningToggleAction();
}
QAction *QZORLogFileWidget::infoToggleAction() const
{
    return filterManager_->infoToggleAction();
}
QAction *QZORLogFileWidget::prevErrorAction() const
{
    return filterManager_->prevErrorAction();
}
QAction *QZORLogFileWidget::nextErrorAction() const
{
    return filterManager_->nextErrorAction();
}
QAction *QZORLogFileWidget::prevWarningAction() const
{
    return filterManager_->prevWarningAction();
}
QAction *QZORLogFileWidget::nextWarningAction() const
{
    return filterManager_->nextWarningAction();
}
QAction *QZORLogFileWidget::lineNumberToggleAction() const
{
    // This and the getters below return the display's own actions, which the filter manager has no
    // part in.
    return display_->lineNumberToggleAction();
}
QAction *QZORLogFileWidget::wordWrapAction() const
{
    return display_->wordWrapAction();
}
QAction *QZORLogFileWidget::findAction() const
{
    return display_->findAction();
}
QAction *QZORLogFileWidget::findNextAction() const
{
    return display_->findNextAction();
}
