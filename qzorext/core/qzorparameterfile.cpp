#include "core/qzorparameterfile.h"

#include "core/qzortextrewrites.h"

#include <qzorcore/qzorengine.h>
#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>

#include <QDir>
#include <QScopedPointer>
#include <QTemporaryFile>
#include <QTextStream>

namespace {

// A backslash is literal unless a run of them stands before a double quote, where readers of
// the file halve the run; doubling such runs (and the one before a closing quote) keeps every
// value one word, whatever it holds.
QString escapeQuotes(const QString &value, bool wrapped)
{
    QString out;
    out.reserve(value.size() + 8);
    int backslashes = 0;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"'))
            out += QString(backslashes * 2 + 1, QLatin1Char('\\')) + QLatin1Char('"');
        else
            out += QString(backslashes, QLatin1Char('\\')) + c;
        backslashes = 0;
    }
    out += QString(wrapped ? backslashes * 2 : backslashes, QLatin1Char('\\'));
    return out;
}

bool holdsWhitespace(const QString &value)
{
    for (const QChar c : value) {
        if (c.isSpace())
            return true;
    }
    return false;
}

QString quoteForParameterFile(const QString &value)
{
    return QLatin1Char('"') + escapeQuotes(value, true) + QLatin1Char('"');
}

const QString kMask = QStringLiteral("********");

// The real words go into the file; the masked ones only into the debug log.
struct Words
{
    QStringList real;
    QStringList masked;

    void add(const QString &word)
    {
        real << word;
        masked << word;
    }
    void add(const QString &word, const QString &maskedWord)
    {
        real << word;
        masked << maskedWord;
    }
};

QString joinOptions(const QString &commandLine, const QStringList &words)
{
    QStringList all;
    if (!commandLine.isEmpty())
        all << commandLine;
    return (all + words).join(QLatin1Char(' '));
}

void appendParameterFileOptions(Words &commandLine, const QStringList &list)
{
    Words options;
    for (int i = 1; i < list.size(); i += 2) {
        const QString &name = list.at(i - 1);
        const QString value = QZORQuotifyForZorParameterFile(list.at(i));
        options.add(QStringLiteral("--") + name);
        options.add(value, name.contains(QLatin1String("password"), Qt::CaseInsensitive) ? kMask : value);
    }
    commandLine.real = QStringList{joinOptions(commandLine.real.value(0), options.real)};
    commandLine.masked = QStringList{joinOptions(commandLine.masked.value(0), options.masked)};
}

} // namespace

QString QZORQuotifyForZorParameterFile(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("\"\"");
    // Any whitespace, not only the blank: a tab or line break would otherwise split the word.
    if (holdsWhitespace(value))
        return quoteForParameterFile(value);
    return escapeQuotes(value, false);
}

void QZORGenerateControlFile(const QString &first, const QString &second, const QString &sourceDataset, QString &fourth,
                             QString &parameterFile, const QStringList &options, const QStringList &ids,
                             const QStringList &datasets, const bool &mergeSchemas, const bool &writeDatasetBlock,
                             const bool &appendLine, const bool &dynamicWorkflow, QString &commandLine,
                             const QString &destDataset, const QStringList &moreOptions, const QString &sourceCoordSys,
                             const QString &destCoordSys, const QHash<QString, QStringList> &datasetIds,
                             const QHash<QString, QString> &)
{
    commandLine.clear();
    Words line;
    appendParameterFileOptions(line, options);
    appendParameterFileOptions(line, moreOptions);

    QStringList fixed;
    const auto addQuoted = [&fixed](const char *option, const QString &value) {
        if (!value.isEmpty())
            fixed << QLatin1String(option) << quoteForParameterFile(value);
    };
    addQuoted("--SourceSourceDataset", sourceDataset);
    addQuoted("--DestDestDataset", destDataset);
    for (const QString &id : ids)
        fixed << QStringLiteral("+ID") << quoteForParameterFile(id);
    addQuoted("--SourceCoordSys", sourceCoordSys);
    addQuoted("--DestCoordSys", destCoordSys);
    if (!fixed.isEmpty()) {
        const QString tail = QLatin1Char(' ') + fixed.join(QLatin1Char(' '));
        line.real[0] += tail;
        line.masked[0] += tail;
    }
    commandLine = line.real.first();

    Words words;
    for (const QString &word :
         {QStringLiteral("Generate"), first, second, quoteForParameterFile(sourceDataset),
          quoteForParameterFile(fourth), QStringLiteral("LOG_STANDARDOUT"), QStringLiteral("YES")})
        words.add(word);
    words.add(line.real.first(), line.masked.first());
    if (writeDatasetBlock) {
        for (int i = 0; i < datasets.size(); ++i) {
            const QString &dataset = datasets.at(i);
            if (i > 0) {
                words.add(QStringLiteral("+DATASET"));
                words.add(quoteForParameterFile(dataset));
            }
            for (const QString &id : datasetIds.value(dataset)) {
                words.add(QStringLiteral("+ID{%1}").arg(i));
                words.add(quoteForParameterFile(id));
            }
        }
        words.add(QStringLiteral("+MERGE_SCHEMAS"));
        words.add(mergeSchemas ? QStringLiteral("YES") : QStringLiteral("NO"));
    }
    if (dynamicWorkflow) {
        words.add(QStringLiteral("DYNAMIC_WORKFLOW"));
        words.add(QStringLiteral("YES"));
    }
    if (appendLine) {
        words.add(QStringLiteral("--APPEND_LINE"));
        words.add(quoteForParameterFile(QStringLiteral("#! IMPORT_TARGET_DEFINITIONS")));
    }
    const auto python = qzor::preferredPythonTarvexCompatibility();
    words.add(QStringLiteral("ZOR_PYTHON_VERSION"));
    words.add(python.first);
    words.add(QStringLiteral("TARVEX_COMPATIBILITY"));
    words.add(python.second);
    if (QZORSettingsMgr::GetSettingBool(QStringLiteral("Log Debug Information"), false, 2)) {
        for (const char *debug : {"DUMP_SCHEMA", "BADNEWS", "HTTP_DEBUG", "FTP_DEBUG"}) {
            words.add(QStringLiteral("+ZOR_DEBUG"));
            words.add(QLatin1String(debug));
        }
        QString logged = QStringLiteral("Generate command line: ") + words.masked.join(QLatin1Char(' '));
        QZORHideZORDecrypt(logged);
        QZORLogManager::instance()->logInfo(logged, QString());
    }

    parameterFile.clear();
    const QScopedPointer<QTemporaryFile> file(
        qzor::TemporaryFile(QZORTempDir() + QDir::separator() + QStringLiteral("zor_parameterFile.XXXXXX")));
    file->setAutoRemove(false);
    if (!file->open())
        return;
    // The file may carry passwords: nobody but the user reads it.
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream out(file.data());
    out.setCodec("utf-8");
    out << "#! encoding=\"utf-8\"\n" << words.real.join(QLatin1Char(' '));
    out.flush();
    file->close();
    parameterFile = file->fileName();
}
