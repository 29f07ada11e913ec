#pragma once

#include <qzorcore/qzorloglevel.h>
#include <qzorres/qzorcolour.h>
#include <qzorres/qzorres_export.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// The colours of the active theme. A theme is a file of groups and keys ("[ApplicationPalette]"
// then "Window=#353535"), read in the order written, because palette keys refine each other
// in that order. The built-in themes are "Default" and "DarkMode"; a file <name>.ini in the
// user's "themes" resource folder adds a theme or replaces a built-in one. Theme files are
// only ever read.
class QZORRES_EXPORT QZORThemeSettings : public QObject
{
    Q_OBJECT
public:
    static QZORThemeSettings *instance();

    // Makes the named theme the one every later lookup reads; false (and nothing changed) for
    // a theme that has no file.
    bool setThemeName(const QString &name);
    QString themeName() const { return name_; }

    // The colour under "group/sub-key", or the default when the theme has none.
    QZORColour themeValue(const QString &key, const QZORColour &defaultValue = QZORColour()) const;
    bool hasThemeValue(const QString &key) const;
    // The sub-keys of a group, in the order of the theme file.
    QStringList getSubKeys(const QString &group) const;

    QZORColour invalidRed() const;
    QZORColour invalidComboboxRed() const;
    QZORColour invalidComboBoxArrow() const;
    QZORColour emptyTabWidgetColor() const;
    QZORColour vistrelDrawingStyleFillColour() const;
    QZORColour textEditorHighlightColor() const;
    QZORColour textEditorHighlightedTextColor() const;
    QZORColour logPenColor(const QZORLogLevel &level) const;
    QZORColour logWarnHighlightColor() const;
    QZORColour logWarnTextHighlightColor() const;
    QZORColour logErrorHighlightColor() const;
    QZORColour logErrorTextHighlightColor() const;

    // The files that may hold a theme, in the order tried: the user's, then the built-in one.
    static QStringList themeFiles(const QString &name);

Q_SIGNALS:
    void themeChanged();

private:
    QZORThemeSettings();
    bool load(const QString &name);

    QString name_;
    QHash<QString, QZORColour> values_;
    QHash<QString, QStringList> subKeys_; // group → sub-keys in file order
};
