/*
 * Looks up, edits and compares flat lists in which a name at an even index is followed by its
 * value, and builds macro strings, engine answers, workspace text and rename maps. Lookup and
 * replacement share one search that stops at the first match, while removal walks the pairs itself
 * to catch duplicates. The macro functions treat comma-separated strings as lists of the same
 * layout. The engine query and the workspace reader both rely on the home folder and give an empty
 * result on failure.
 */
#include "core/qzordirectives.h"

#include "core/qzordatasetlist_p.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorstring.h>
#include <qzorcore/qzorstringcodecs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

namespace {

// Names sit at even positions; a trailing name without a value is never a match.
int findDirective(const QStringList &directives, const QString &name)
{
    // Stopping one short of the end lets callers use index i + 1 unchecked; for an empty list the
    // bound is -1 and the loop is skipped.
    for (int i = 0; i < directives.size() - 1; i += 2) {
        if (directives.at(i) == name)
            return i;
    }
    return -1;
}

// Gives a null string for a trailing name, which compares equal to an empty value when pairs are
// matched.
QString valueAfter(const QStringList &list, int namePos)
{
    return namePos + 1 < list.size() ? list.at(namePos + 1) : QString();
}

} // namespace

bool QZORGetDirectiveValue(const QStringList &directives, const QString &name, QString &value)
{
    const int pos = findDirective(directives, name);
    if (pos < 0) {
        value.clear();
        return false;
    }
    value = directives.at(pos + 1);
    return true;
}

void QZORSetDirectiveNameAndValue(QStringList &directives, const QString &name, const QString &value)
{
    const int pos = findDirective(directives, name);
    if (pos >= 0)
        directives[pos + 1] = value;
    else
        directives << name << value;
}

bool QZORRemoveDirectiveNameAndValue(QStringList &directives, const QString &name)
{
    QList<int> found;
    for (int i = 0; i < directives.size() - 1; i += 2) {
        if (directives.at(i) == name)
            found << i;
    }
    // Goes from the last match back, value before name, so the indexes still to be used stay
    // valid: matches at 0 and 4 are removed as 5, 4, 1, 0.
    for (int k = found.size() - 1; k >= 0; --k) {
        directives.removeAt(found.at(k) + 1);
        directives.removeAt(found.at(k));
    }
    return !found.isEmpty();
}

bool QZORCompareDirectives(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    QHash<QString, QStringList> values;
    for (int i = 0; i < a.size(); i += 2)
        values[a.at(i)].append(valueAfter(a, i));
    for (int i = 0; i < b.size(); i += 2) {
        const auto it = values.find(b.at(i));
        if (it == values.end())
            return false;
        const int at = it->indexOf(valueAfter(b, i));
        if (at < 0)
            return false;
        // A matched value is struck off, so repeats must agree in number: A=1, A=1 against A=1,
        // A=2 fails at the 2.
        it->removeAt(at);
    }
    // With equal sizes, a partner for every pair of b leaves nothing over in a.
    return true;
}

QStringList QZORExtractRuntimeMacros(const QStringList &directives)
{
    QStringList macros;
    for (int i = 1; i < directives.size(); i += 2) {
        if (directives.at(i - 1) != QLatin1String("RUNTIME_MACROS"))
            continue;
        const QStringList pairs = QZORSdfStringToList(directives.at(i), QLatin1Char(','));
        // The value is itself a list of pairs; starting at 1 drops a trailing name that has no
        // value.
        for (int j = 1; j < pairs.size(); j += 2) {
            if (!pairs.at(j - 1).contains(QLatin1String("SEARCH_ENVELOPE"), Qt::CaseInsensitive))
                macros << pairs.at(j - 1) << pairs.at(j);
        }
    }
    return macros;
}

void QZORAppendExtraDatasetsToMacros(const QStringList &extraDatasets, QString &macros)
{
    if (extraDatasets.isEmpty())
        return;
    static const QString kExtra = QStringLiteral("_EXTRA_DATASETS");
    const QStringList entries = QZORSdfStringToList(macros, QLatin1Char(','));
    const int at = entries.indexOf(kExtra);
    if (at >= 0 && at < entries.size() - 1 && !entries.at(at + 1).isEmpty())
        return;
    // The datasets are joined first and then quoted again as a single value: a.x and b.x give
    // _EXTRA_DATASETS,"a.x,b.x",_MERGE_SCHEMAS,YES.
    const QString added = quoteAndJoinDatasets(
        {kExtra, quoteAndJoinDatasets(extraDatasets), QStringLiteral("_MERGE_SCHEMAS"), QStringLiteral("YES")});
    if (!macros.isEmpty())
        macros += QLatin1Char(',');
    macros += added;
}

QStringList QZORGetConfiguration(const QString &request, const QStringList &arguments)
{
    using ConvertCode = ZOR_Int32 (*)(const char *);
    using Configure = ZOR_Status (*)(ZOR_Int32, IZORStringArray &);
    // Beside the programs, else in the library folder beside theirs (the Linux layout).
    QLibrary engine(QZORZorHome() + QStringLiteral("libzor.so"));
    if (!engine.load()) {
        engine.setFileName(QZORZorHome() + QStringLiteral("../lib/libzor.so"));
        if (!engine.load())
            return QStringList();
    }
    const auto convertCode = reinterpret_cast<ConvertCode>(engine.resolve("ZOR_convertCode"));
    const auto configure = reinterpret_cast<Configure>(engine.resolve("ZOR_configure"));
    if (!convertCode || !configure)
        return QStringList();
    const ZOR_Int32 code = convertCode(request.toLocal8Bit().constData());
    // The array carries the arguments in and is read back as the answer, unless the status differs
    // from 1.
    QZORStringArray values(arguments);
    if (configure(code, values) != 1)
        return QStringList();
    return values.toStringList();
}

QString getWorkspaceContents(const QString &workspacePath)
{
    QFile file(workspacePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QByteArray firstLine = file.readLine();
    const int zero = firstLine.indexOf('\0');
    if (zero >= 0)
        firstLine.truncate(zero);
    const QString encoding = QZORWorkspaceEncodingName(QString::fromLatin1(firstLine));
    // The first line was read only to find the encoding and belongs to the text, so reading
    // restarts once the codec is known.
    file.seek(0);
    QTextStream in(&file);
    if (!encoding.isEmpty())
        in.setCodec(encoding.toLatin1().constData());
    QString text = in.readAll();
    if (text.isNull())
        text = QLatin1String(""); // an empty file is opened, not missing

    const QString folder = QDir::toNativeSeparators(QFileInfo(workspacePath).canonicalPath()) + QDir::separator();
    text.replace(QLatin1String("$(ZOR_HOME)"), QZORZorHome());
    // The closing parenthesis is part of the pattern, so $(ZOR_MF_DIR_ENCODED) is left for the
    // next replacement.
    text.replace(QLatin1String("$(ZOR_MF_DIR)"), folder);
    text.replace(QLatin1String("$(ZOR_MF_DIR_ENCODED)"), QZORWwjdEncode(folder));
    return text;
}

void QZORUpdatePortRenameDictionary(const QString &oldName, const QString &newName, QHash<QString, QString> &dictionary)
{
    QString key = oldName;
    if (!dictionary.contains(oldName)) {
        // The old name may come from an earlier rename: with A to B stored, renaming B to C finds
        // B under A and stores A to C. A name that is neither key nor value starts its own entry.
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            if (it.value() == oldName) {
                key = it.key();
                break;
            }
        }
    }
    dictionary.insert(key, newName);
}
