#include <zorutil/zorregex.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

// Backtracking steps for one attempt: a few milliseconds of work, far more than any sensible
// pattern needs on a test string, and the lower of this and a pattern's own limit applies.
const char kAttemptLimits[] = "(*LIMIT_MATCH=200000)(*LIMIT_DEPTH=20000)";
constexpr qint64 kSearchBudgetMs = 50;

QString tr(const char *text)
{
    return QCoreApplication::translate("ZOR_containsRegex", text);
}

} // namespace

ZOR_Status ZOR_containsRegex(const QString &text, const QString &pattern, bool all, bool caseSensitive,
                             QStringList &matches, QList<int> &starts, QString &error)
{
    matches.clear();
    starts.clear();
    error.clear();
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression re(QLatin1String(kAttemptLimits) + pattern, options);
    if (!re.isValid()) {
        error = re.errorString();
        return ZOR_FAILURE;
    }
    QElapsedTimer clock;
    clock.start();
    int offset = 0;
    while (offset <= text.size()) {
        const QRegularExpressionMatch m = re.match(text, offset);
        // An attempt that ran out of its budget leaves an invalid match, not a failed one.
        if (!m.isValid() || clock.elapsed() > kSearchBudgetMs) {
            matches.clear();
            starts.clear();
            error = tr("The regular expression takes too long to test on this text.");
            return ZOR_FAILURE;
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
    return ZOR_SUCCESS;
}
