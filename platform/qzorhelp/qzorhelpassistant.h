#pragma once

#include <qzorhelp/qzorhelp_export.h>

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

// The single way the library shows help: a help keyword, or a list of help-viewer commands
// ("text/html" followed by an HTML text shows that text).
//
// The process-wide assistant is made on first use by the default factory, which the help
// service registers when it is linked (its viewer assistant then shows help in the viewer);
// without one, or when the environment variable QZOR_HELP_RECORDER is set (as the tests do),
// it is this recording one. The recorder knows the keywords it is given and records requests
// instead of talking to a help viewer (the latest kMaxRecorded of each), so that the library's
// Help buttons, F1 keys and help links can be followed. setInstance() replaces whichever is in
// place; callers keep calling instance(), hasKeyword() and showHelp() and notice nothing. GUI
// thread only.
class QZORHELP_EXPORT QZORHelpAssistant : public QObject
{
    Q_OBJECT

public:
    // One call of showHelp: a keyword (commands empty) or a command list (keyword empty).
    struct Request
    {
        QString keyword;
        QStringList commands;
        bool bringToFront = false;
    };

    // The most requests, and keywords asked, that the recorder keeps; older ones are dropped.
    static const int kMaxRecorded;

    // Makes the default assistant as a child of `parent`.
    typedef QZORHelpAssistant *(*Factory)(QObject *parent);

    // The process-wide assistant, made on first use as a child of the application object.
    static QZORHelpAssistant &instance();
    // The factory instance() uses; null goes back to the recorder.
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

    // The keywords this assistant knows.
    void addKeyword(const QString &keyword);
    void clearKeywords();

    // What was asked, in order, since the last clearRequests().
    QStringList keywordsAsked() const { return keywordsAsked_; }
    QList<Request> requests() const { return requests_; }
    void clearRequests();

    ~QZORHelpAssistant() override;

protected:
    explicit QZORHelpAssistant(QObject *parent = nullptr);
    virtual bool keywordExists(const QString &keyword) const;

private:
    QSet<QString> keywords_;
    mutable QStringList keywordsAsked_;
    QList<Request> requests_;
};
