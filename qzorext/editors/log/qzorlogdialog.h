#pragma once

#include "qzorext_export.h"

#include <QMessageBox>
#include <QStringList>

class IZORSession;
class QZORLogFileWidget;

// Reports the outcome of engine work: finds the first error of a log (a log file or a list of
// messages), shows it under a title and offers a button that opens the whole log in a log
// window. Titles and details are the caller's rich text; the error found in the log is shown
// escaped. GUI thread only.
class QZOREXT_EXPORT QZORLogDialog : public QMessageBox
{
    Q_OBJECT

public:
    // The button reads "Show Log..."; exec() reads the file.
    explicit QZORLogDialog(const QString &logFileName, QWidget *parent = nullptr);
    QZORLogDialog(const QStringList &messages, const QString &buttonText, QWidget *parent = nullptr);
    // Reads the session's log file, when it has one. The session is not kept.
    explicit QZORLogDialog(const IZORSession *session, QWidget *parent = nullptr);

    void setErrorMessage(const QString &errorTitle, const QString &title);
    void setErrorMessage(const QString &title, const QString &errorDetail, const QString &detail);

    QString logText() const { return logText_; }
    QString logFileName() const { return logFileName_; }

    // A new temporary log file "zor_XXXXXX.log" that the session's log file appends to from now
    // on; its temporary-file object is a child of parent (and removes the file with it).
    // Without a parent the file is kept and removed by no one. Empty (nothing created) when
    // the session has no log file.
    static QString createNewLogFile(IZORSession *session, QObject *parent);
    // The message of the first ERROR or FATAL entry ("..." added when it continues), or of the
    // last warning before a generic fatal entry; empty without an error.
    static QString findFirstError(const QString &logText);
    static void showLogInDialog(const QString &logText, const QString &title, QWidget *parent);
    static void showTextInDialog(const QString &text, const QString &title, QWidget *parent);
    // Runs a modal dialog holding the widget, which it takes over and destroys at the end.
    static void showLogWidgetInDialog(QZORLogFileWidget *logWidget, QWidget *parent);

public Q_SLOTS:
    int exec() override;

protected:
    void setupUi();

private Q_SLOTS:
    void showLog();

private:
    QString logText_;
    QString buttonText_;
    QString errorTitle_;
    QString title_;
    QString errorDetail_;
    QString detail_;
    QString logFileName_;
};
