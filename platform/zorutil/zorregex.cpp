#include <zorutil/zorregex.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Backtracking steps for one attempt: a few milliseconds of work, far more than any sensible
// pattern needs on a test string, and the lower of this and a pattern's own limit applies.
const char kAttemptLimits[] = "(*LIMIT_MATCH=200000)(*LIMIT_DEPTH=20000)";
constexpr qint64 kSearchBudgetMs = 50;

QString tr(const char *text)
{
    return QCoreApplication::translate("ZOR_containsRegex", text);
}

// The options at the start of a pattern, like (*UCP) or (*LIMIT_MATCH=10): the first one that
// sets a limit or turns the compiled matcher off, which would lift the bounds put in front of
// the pattern, or an empty string.
QString limitOptionOf(const QString &pattern)
{
    static const QRegularExpression option(QStringLiteral("\\G\\(\\*([A-Z_]+)(?:=[0-9]*)?\\)"));
    for (QRegularExpressionMatchIterator it = option.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        if (name.startsWith(QLatin1String("LIMIT_")) || name == QLatin1String("NO_JIT"))
            return m.captured();
    }
    return QString();
}

// One search, shared by the caller and the thread that runs it: the caller stops waiting at
// its deadline and raises cancelled, and the thread stops at its next attempt.
struct Search
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::atomic<bool> cancelled{false};
    bool tooLong = false;
    QStringList matches;
    QList<int> starts;
};

void run(const std::shared_ptr<Search> &search, const QRegularExpression &re, const QString &text, bool all)
{
    QElapsedTimer clock;
    clock.start();
    QStringList matches;
    QList<int> starts;
    bool tooLong = false;
    int offset = 0;
    while (offset <= text.size()) {
        if (search->cancelled.load() || clock.elapsed() > kSearchBudgetMs) {
            tooLong = true;
            break;
        }
        const QRegularExpressionMatch m = re.match(text, offset);
        // An attempt that ran out of its budget leaves an invalid match, not a failed one.
        if (!m.isValid()) {
            tooLong = true;
            break;
        }
        if (!m.hasMatch())
            break;
        const int start = m.capturedStart();
        const int length = m.capturedLength();
        if (length > 0) {
            matches << m.captured();
            starts << start;
            if (!all)
                break;
        }
        offset = length > 0 ? start + length : start + 1;
    }
    if (clock.elapsed() > kSearchBudgetMs)
        tooLong = true;
    std::lock_guard<std::mutex> lock(search->mutex);
    search->tooLong = tooLong;
    if (!tooLong) {
        search->matches = matches;
        search->starts = starts;
    }
    search->done = true;
    search->finished.notify_all();
}

} // namespace

ZOR_Status ZOR_containsRegex(const QString &text, const QString &pattern, bool all, bool caseSensitive,
                             QStringList &matches, QList<int> &starts, QString &error)
{
    matches.clear();
    starts.clear();
    error.clear();
    const QString option = limitOptionOf(pattern);
    if (!option.isEmpty()) {
        error = tr("The option %1 is not allowed: the search sets its own limits.").arg(option);
        return ZOR_FAILURE;
    }
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression re(QLatin1String(kAttemptLimits) + pattern, options);
    if (!re.isValid()) {
        error = re.errorString();
        return ZOR_FAILURE;
    }
    // One attempt of the matcher cannot be interrupted, and one attempt scans every start
    // position of the text: it runs on a thread of its own, which is left to finish alone
    // when the deadline passes (it stops at its next attempt and drops its result).
    auto search = std::make_shared<Search>();
    try {
        std::thread(run, search, re, text, all).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the search runs here, held only between attempts.
        run(search, re, text, all);
    }
    bool tooLong = true;
    {
        std::unique_lock<std::mutex> lock(search->mutex);
        if (search->finished.wait_for(lock, std::chrono::milliseconds(kSearchBudgetMs + 10),
                                      [&search] { return search->done; })) {
            tooLong = search->tooLong;
            matches = search->matches;
            starts = search->starts;
        }
    }
    if (tooLong) {
        search->cancelled = true;
        matches.clear();
        starts.clear();
        error = tr("The regular expression takes too long to test on this text.");
        return ZOR_FAILURE;
    }
    return ZOR_SUCCESS;
}
