#pragma once

#include <qzorhelp/qzorhelpassistant.h>

#include <QList>
#include <QSet>
#include <QStringList>

// A help assistant for tests: it knows the keywords it is given and records what it is asked
// (the latest kMaxRecorded of each) instead of talking to a help viewer, so that Help buttons,
// F1 keys and help links can be followed. Every test program makes it the default assistant
// when its application object is made (so nothing reaches a real viewer); a test of the help
// service's own assistant calls restoreDefaultFactory() first. GUI thread only.
class RecordingHelpAssistant : public QZORHelpAssistant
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

    // The most requests, and keywords asked, that are kept; older ones are dropped.
    static constexpr int kMaxRecorded = 1000;

    // The process-wide assistant, first replaced by a new recorder (a child of the application
    // object) when it is not one.
    static RecordingHelpAssistant &instance();
    // Makes the recorder what QZORHelpAssistant::instance() makes when none is in place;
    // calling it again changes nothing.
    static void installAsDefault();
    // Gives QZORHelpAssistant::instance() back the default factory that was registered before
    // installAsDefault() (the help service's, when it is linked), and drops a recorder in place.
    static void restoreDefaultFactory();

    explicit RecordingHelpAssistant(QObject *parent = nullptr);

    bool showHelp(const QString &keyword, bool bringToFront) override;
    bool showHelp(const QStringList &commands, bool bringToFront) override;

    // The keywords this assistant knows.
    void addKeyword(const QString &keyword);
    void clearKeywords();

    // What was asked, in order, since the last clearRequests().
    QStringList keywordsAsked() const { return keywordsAsked_; }
    QList<Request> requests() const { return requests_; }
    void clearRequests();

protected:
    bool keywordExists(const QString &keyword) const override;

private:
    QSet<QString> keywords_;
    mutable QStringList keywordsAsked_;
    QList<Request> requests_;
};
