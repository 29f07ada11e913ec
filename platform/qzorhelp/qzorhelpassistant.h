#pragma once

#include <qzorhelp/qzorhelp_export.h>

#include <QObject>
#include <QStringList>

// The single way the library shows help: a help keyword, or a list of help-viewer commands
// ("text/html" followed by an HTML text shows that text).
//
// The process-wide assistant is made on first use by the default factory, which the help
// service registers when it is linked (its viewer assistant then shows help in the viewer).
// Without one it is this class, which knows no keyword and shows nothing. setInstance()
// replaces whichever is in place; callers keep calling instance(), hasKeyword() and showHelp()
// and notice nothing. GUI thread only.
class QZORHELP_EXPORT QZORHelpAssistant : public QObject
{
    Q_OBJECT

public:
    // Makes the default assistant as a child of `parent`.
    typedef QZORHelpAssistant *(*Factory)(QObject *parent);

    // The process-wide assistant, made on first use as a child of the application object.
    static QZORHelpAssistant &instance();
    // The factory instance() uses; null when none is registered (then it makes this class).
    static Factory defaultFactory();
    static void setDefaultFactory(Factory factory);
    // Makes `assistant` the process-wide one; it is not owned here (a null pointer goes back to
    // making a default one on the next instance()). The previous one is left to its parent.
    static void setInstance(QZORHelpAssistant *assistant);

    // Whether help exists for the keyword; an empty keyword never has any.
    static bool hasKeyword(const QString &keyword);

    // Shows the topic of a keyword. False only when the keyword has no help and the viewer is
    // not to be brought to the front (then nothing is shown).
    virtual bool showHelp(const QString &keyword, bool bringToFront);
    // Sends a command list to the viewer; true in every case.
    virtual bool showHelp(const QStringList &commands, bool bringToFront);

    ~QZORHelpAssistant() override;

protected:
    explicit QZORHelpAssistant(QObject *parent = nullptr);
    // Answers hasKeyword() for a keyword that is not empty.
    virtual bool keywordExists(const QString &keyword) const;
};
