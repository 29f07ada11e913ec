/*
 * Loads a theme file into two tables, one from full key to colour and one from group to its
 * sub-keys, and answers colour lookups from them. The constructor loads "Default"; setThemeName
 * goes through load, which takes the first readable file from themeFiles, has parseTheme read it
 * and only then replaces the name and tables. The named colour getters are themeValue calls with a
 * fallback of their own. The tables have no lock, so a theme change must not run while another
 * thread looks up colours.
 */
#include "qzorthemesettings.h"

#include <qzorcore/qzorfolders.h>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QTextStream>

Q_LOGGING_CATEGORY(lcTheme, "qzor.theme")

namespace {

struct ParsedTheme
{
    QHash<QString, QZORColour> values;
    QHash<QString, QStringList> subKeys;
    int badLine = 0; // the first line that could not be read, 0 when all could
};

ParsedTheme parseTheme(QTextStream &in)
{
    ParsedTheme theme;
    QString group;
    bool groupValid = true;
    int lineNo = 0;
    auto bad = [&theme, &lineNo] {
        if (theme.badLine == 0)
            theme.badLine = lineNo;
    };
    while (!in.atEnd()) {
        ++lineNo;
        const QString line = in.readLine().trimmed();
        // Comments are recognised at the start of a line only, so the '#' in "Window=#353535"
        // survives.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Keys under a broken header would land in the wrong group: skip them.
            groupValid = line.endsWith(QLatin1Char(']')) && line.size() > 2;
            // "[LogPen]" has 8 characters, so mid(1, 6) gives "LogPen"; "[]" is rejected by the
            // size test.
            group = groupValid ? line.mid(1, line.size() - 2).trimmed() : QString();
            if (!groupValid)
                bad();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // indexOf gives -1 without a '=' and 0 for an empty key; both are refused.
        if (!groupValid || eq <= 0) {
            bad();
            continue;
        }
        const QString subKey = line.left(eq).trimmed();
        bool ok = false;
        const QZORColour colour = QZORColour::fromText(line.mid(eq + 1), &ok);
        if (!ok) {
            bad();
            continue;
        }
        // Keys before the first header have no group and are stored without a slash.
        const QString key = group.isEmpty() ? subKey : group + QLatin1Char('/') + subKey;
        // A repeated key takes the later colour but keeps its first place in the list, where it
        // appears once.
        if (!theme.values.contains(key))
            theme.subKeys[group].append(subKey);
        theme.values.insert(key, colour);
    }
    return theme;
}

// Each damaged file is reported once, however often its theme is selected.
void warnOnce(const QString &file, const QString &problem)
{
    // Lives as long as the process; the entry is the path alone, so a second problem in the same
    // file is not reported.
    static QSet<QString> warned;
    if (warned.contains(file))
        return;
    warned.insert(file);
    qCWarning(lcTheme, "Theme file %s: %s", qPrintable(file), qPrintable(problem));
}

} // namespace

QZORThemeSettings::QZORThemeSettings()
{
    // Goes straight to load, so no signal is emitted; should it fail, the tables stay empty and
    // lookups return their fallbacks.
    load(QStringLiteral("Default"));
}

QZORThemeSettings *QZORThemeSettings::instance()
{
    static QZORThemeSettings settings;
    return &settings;
}

QStringList QZORThemeSettings::themeFiles(const QString &name)
{
    QStringList files;
    // A name with a path in it would reach outside the theme folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return files;
    const QString user = QZORUserResourceDirectory(QStringLiteral("themes")) + QLatin1Char('/') + name + ".ini";
    const QString builtIn = QStringLiteral(":/qzorres/themes/") + name + ".ini";
    for (const QString &f : {user, builtIn}) {
        if (QFile::exists(f))
            files << f;
    }
    return files;
}

// Files are not merged: a user file that leaves a key out hides the built-in theme's value for it.
bool QZORThemeSettings::load(const QString &name)
{
    for (const QString &path : themeFiles(name)) {
        QFile file(path);
        // QFile::exists also accepts a folder named like the theme file, hence the isDir test.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || QFileInfo(path).isDir()) {
            warnOnce(path, QStringLiteral("cannot be read; the next file of the theme is used"));
            continue;
        }
        QTextStream in(&file);
        // Must come before the first read; Qt 5 would otherwise decode by the system locale.
        in.setCodec("UTF-8");
        ParsedTheme theme = parseTheme(in);
        // A file with bad lines is still used, with its readable entries.
        if (theme.badLine != 0)
            warnOnce(path, QStringLiteral("line %1 and any like it are ignored").arg(theme.badLine));
        name_ = name;
        values_ = std::move(theme.values);
        subKeys_ = std::move(theme.subKeys);
        return true;
    }
    return false;
}

bool QZORThemeSettings::setThemeName(const QString &name)
{
    const QString before = name_;
    if (!load(name))
        return false;
    // Emitted after load has replaced the tables, so receivers already read the new colours.
    // Selecting the current name again rereads the file without the signal.
    if (name_ != before)
        Q_EMIT themeChanged();
    return true;
}

QZORColour QZORThemeSettings::themeValue(const QString &key, const QZORColour &defaultValue) const
{
    return values_.value(key, defaultValue);
}

bool QZORThemeSettings::hasThemeValue(const QString &key) const
{
    return values_.contains(key);
}

QStringList QZORThemeSettings::getSubKeys(const QString &group) const
{
    return subKeys_.value(group);
}

// The defaults are the light theme's, for a theme file that leaves a colour out.
QZORColour QZORThemeSettings::invalidRed() const
{
    return themeValue(QStringLiteral("Validation/InvalidRed"), QZORColour(255, 180, 180));
}

QZORColour QZORThemeSettings::invalidComboboxRed() const
{
    return themeValue(QStringLiteral("Validation/InvalidComboBoxRed"), QZORColour(255, 200, 200));
}

QZORColour QZORThemeSettings::invalidComboBoxArrow() const
{
    return themeValue(QStringLiteral("Validation/InvalidComboBoxArrow"), QZORColour(192, 0, 0));
}

QZORColour QZORThemeSettings::emptyTabWidgetColor() const
{
    return themeValue(QStringLiteral("TabWidget/EmptyColor"), QZORColour(240, 240, 240));
}

QZORColour QZORThemeSettings::vistrelDrawingStyleFillColour() const
{
    return themeValue(QStringLiteral("DrawingStyle/FillColour"), QZORColour(143, 180, 227));
}

QZORColour QZORThemeSettings::textEditorHighlightColor() const
{
    return themeValue(QStringLiteral("TextEditor/HighlightColor"), QZORColour(255, 255, 0));
}

QZORColour QZORThemeSettings::textEditorHighlightedTextColor() const
{
    return themeValue(QStringLiteral("TextEditor/HighlightedTextColor"), QZORColour(0, 0, 0));
}

QZORColour QZORThemeSettings::logPenColor(const QZORLogLevel &level) const
{
    const QString word = level.severityWord();
    // The first test that holds decides, so the more severe level has to be checked first.
    const QZORColour fallback = level >= QZORLogLevel::ERROR       ? QZORColour(192, 0, 0)
                                : level >= QZORLogLevel::WARN_BOLD ? QZORColour(179, 107, 0)
                                                                   : QZORColour(0, 0, 0);
    // A level without a word has no key to look up.
    return word.isEmpty() ? fallback : themeValue(QStringLiteral("LogPen/") + word, fallback);
}

QZORColour QZORThemeSettings::logWarnHighlightColor() const
{
    return themeValue(QStringLiteral("LogView/WarnHighlight"), QZORColour(255, 242, 204));
}

QZORColour QZORThemeSettings::logWarnTextHighlightColor() const
{
    return themeValue(QStringLiteral("LogView/WarnTextHighlight"), QZORColour(127, 95, 0));
}

QZORColour QZORThemeSettings::logErrorHighlightColor() const
{
    return themeValue(QStringLiteral("LogView/ErrorHighlight"), QZORColour(255, 214, 214));
}

QZORColour QZORThemeSettings::logErrorTextHighlightColor() const
{
    return themeValue(QStringLiteral("LogView/ErrorTextHighlight"), QZORColour(160, 0, 0));
}
