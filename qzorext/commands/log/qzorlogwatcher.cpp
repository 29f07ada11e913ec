#include "commands/log/qzorlogwatcher.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>

#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kTimestampColumns = 33;
constexpr int kTagLength = 7;
constexpr int kFlushDelayMs = 100;
constexpr int kInformation = 4;
constexpr int kStatusReport = -1;

int levelOfTag(const QStringRef &tag)
{
    static const struct
    {
        const char *tag;
        int level;
    } tags[] = {
        {"STATRP|", kStatusReport},
        {"INFORM|", 4},
        {"STATS |", 9},
        {"WARN  |", 6},
        {"FATAL |", 8},
        {"ERROR |", 7},
        {"DEBUG |", 3},
        {"TRACE |", 2},
        {"WARNT |", 5},
    };
    if (tag.size() != kTagLength)
        return 0;
    for (const auto &t : tags) {
        if (tag == QLatin1String(t.tag))
            return t.level;
    }
    return 0;
}

} // namespace

QZORLogWatcher::QZORLogWatcher(QProcess &process, const QString &linePrefix)
    : process_(&process)
    , currentLevel_(kInformation)
    , pendingLevel_(0)
    , linePrefix_(linePrefix)
{
    // Blocking: the process's thread waits until each read is parsed, so nothing read is lost
    // when the process object goes away right after.
    QZORConnect(process_, SIGNAL(readyReadStandardOutput()), this, SLOT(logStandardOutput()),
                Qt::BlockingQueuedConnection);
    QZORConnect(process_, SIGNAL(readyReadStandardError()), this, SLOT(logStandardError()),
                Qt::BlockingQueuedConnection);
    QZORConnect(process_, SIGNAL(finished(int, QProcess::ExitStatus)), this, SLOT(logStandardOutput()),
                Qt::BlockingQueuedConnection);
    QZORConnect(process_, SIGNAL(finished(int, QProcess::ExitStatus)), this, SLOT(logStandardError()),
                Qt::BlockingQueuedConnection);
    if (process_->state() == QProcess::Running)
        onProcessStarted();
    else
        connect(process_, &QProcess::started, this, &QZORLogWatcher::onProcessStarted);
}

QZORLogWatcher::~QZORLogWatcher() = default;

void QZORLogWatcher::disallowTimestampLogging()
{
    QMutexLocker lock(&mutex_);
    timestampsDisallowed_ = true;
    timestampsOn_ = false;
}

void QZORLogWatcher::setSplitMessagesEnabled(bool enabled)
{
    QMutexLocker lock(&mutex_);
    splitMessages_ = enabled;
}

bool QZORLogWatcher::splitMessagesEnabled() const
{
    QMutexLocker lock(&mutex_);
    return splitMessages_;
}

void QZORLogWatcher::setLogContext(const QString &context)
{
    QMutexLocker lock(&mutex_);
    logContext_ = context;
}

QString QZORLogWatcher::logContext() const
{
    QMutexLocker lock(&mutex_);
    return logContext_;
}

void QZORLogWatcher::onProcessStarted()
{
    {
        QMutexLocker lock(&mutex_);
        // Output can be read before the start is announced; what is buffered keeps its level.
        flushLocked();
        partialLine_.clear();
        currentLevel_ = kInformation;
        pendingLevel_ = QZORLogLevel(0);
        if (!timestampsDisallowed_)
            timestampsOn_ = QZORSettingsMgr::GetSettingBool(QStringLiteral("Log Timestamp Information"), false, 2);
    }
    setupTimer();
}

void QZORLogWatcher::setupTimer()
{
    if (flushTimer_)
        return;
    flushTimer_ = new QTimer(this);
    flushTimer_->setSingleShot(true);
    flushTimer_->setInterval(kFlushDelayMs);
    // The timer logs whole lines only; a line still waiting for its end stays for the next read.
    connect(flushTimer_, &QTimer::timeout, this, [this] {
        QMutexLocker lock(&mutex_);
        flushLocked();
    });
}

void QZORLogWatcher::logStandardOutput()
{
    const QByteArray read = process_->readAllStandardOutput();
    const bool running = process_->state() != QProcess::NotRunning;
    QStringList statusTexts;
    {
        QMutexLocker lock(&mutex_);
        // A read may end inside a line (or inside a character); the tail waits for the rest, so a
        // tagged line is never cut into an untagged half of the wrong level. Once the process
        // has ended the tail is a line of its own.
        QByteArray bytes = partialLine_ + read;
        partialLine_.clear();
        if (running) {
            const int lastEnd = bytes.lastIndexOf('\n');
            partialLine_ = bytes.mid(lastEnd + 1);
            bytes.truncate(lastEnd + 1);
        }
        if (bytes.isEmpty())
            return;
        handleOutputLocked(QString::fromUtf8(bytes), statusTexts);
    }
    setupTimer();
    if (!flushTimer_->isActive())
        flushTimer_->start();
    for (const QString &status : qAsConst(statusTexts))
        Q_EMIT statusUpdate(status);
}

void QZORLogWatcher::handleOutputLocked(const QString &text, QStringList &statusTexts)
{
    const int column = timestampsOn_ ? kTimestampColumns : 0;
    int pos = 0;
    while (pos < text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), pos);
        const int next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        int lineEnd = end;
        if (lineEnd > pos && text.at(lineEnd - 1) == QLatin1Char('\r'))
            --lineEnd;
        QString line = text.mid(pos, lineEnd - pos);
        pos = next;

        const int tagLevel = levelOfTag(line.midRef(column, kTagLength));
        if (tagLevel == kStatusReport) {
            statusTexts << line.mid(column + kTagLength);
            continue;
        }
        if (tagLevel != 0) {
            currentLevel_ = tagLevel;
            if (!timestampsOn_)
                line.remove(0, kTagLength);
        }
        const QZORLogLevel level(currentLevel_);
        if (!(level == pendingLevel_)) {
            flushLocked();
            pendingLevel_ = level;
        }
        if (!pendingText_.isEmpty())
            pendingText_ += QLatin1Char('\n');
        pendingText_ += linePrefix_;
        pendingText_ += line;
    }
}

void QZORLogWatcher::logStandardError()
{
    flushPendingMessages();
    QString text = QString::fromLocal8Bit(process_->readAllStandardError());
    if (text.isEmpty())
        return;
    text.remove(QLatin1Char('\r'));
    QString context;
    {
        QMutexLocker lock(&mutex_);
        context = logContext_;
    }
    // A plain split: a stray quote in error output must not join its lines.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        QZORLogManager::instance()->logInfo(line, context);
}

void QZORLogWatcher::flushPendingMessages()
{
    // The timer belongs to this object's thread; a flush from elsewhere leaves it to fire on
    // an empty buffer.
    if (flushTimer_ && QThread::currentThread() == thread())
        flushTimer_->stop();
    QStringList statusTexts;
    {
        QMutexLocker lock(&mutex_);
        // A flush asks for everything read so far, a line still waiting for its end included.
        if (!partialLine_.isEmpty()) {
            handleOutputLocked(QString::fromUtf8(partialLine_), statusTexts);
            partialLine_.clear();
        }
        flushLocked();
    }
    for (const QString &status : qAsConst(statusTexts))
        Q_EMIT statusUpdate(status);
}

void QZORLogWatcher::flushLocked()
{
    if (pendingText_.isEmpty())
        return;
    QZORLogManager *manager = QZORLogManager::instance();
    if (splitMessages_) {
        const QStringList parts = pendingText_.split(QLatin1Char('\n'));
        for (const QString &part : parts)
            manager->log(pendingLevel_, part, logContext_);
    } else {
        manager->log(pendingLevel_, pendingText_, logContext_);
    }
    pendingText_.clear();
}
