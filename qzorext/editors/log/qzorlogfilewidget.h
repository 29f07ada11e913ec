#pragma once

#include "qzorext_export.h"

#include <qzorcore/qzorloglevel.h>
#include <qzorlog/qzorlogwidget.h>
#include <zor/zortypes.h>

#include <QColor>
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QTimer>

class IZORSession;
class QAction;
class QTextDocument;
class QZORLogDisplayWidget;
class QZORLogFilterManager;

// The library's log view. log() may be called from any thread: it posts the message, and the
// widget shows what arrived every 200 ms (earlier when the level changes), coloured by level,
// counting warnings and errors, filtered by level and navigable through its filter manager.
// A flood is shown in slices of a few milliseconds of GUI time each, in posting order, so that
// input and painting go on while it is shown; flush() and closing show the rest at once.
// Messages are plain text; long lines are cut into pieces of 4096 characters. An error raises
// the widget and its parents up to the first dock widget. With a session, the session's log
// file sends its lines to the log manager. The session is not owned. The widget unregisters
// itself from the log manager when destroyed. Everything but log() runs on the GUI thread.
class QZOREXT_EXPORT QZORLogFileWidget : public QZORLogWidget
{
    Q_OBJECT

public:
    explicit QZORLogFileWidget(const QString &helpKeyword, QWidget *parent = nullptr, IZORSession *session = nullptr);
    ~QZORLogFileWidget() override;

    void log(const QString &message, const QZORLogLevel &level) override;
    void log(ZOR_MsgLevel level, const QString &message);

    // Shows the entries of log-file text (the text itself, not a file name) at once.
    void parseLogFile(const QString &text);

    void setWordWrap(bool on);
    // Raises the widget and its parents up to the first dock widget, showing them when asked,
    // unless force show is disabled.
    void raiseToFront(bool show);
    void bringToFrontOnNextLogMessage();
    void enableForceShow();
    void disableForceShow();

    // Delivers the messages posted so far and shows everything buffered now, in one go.
    void flush();

    QTextDocument *document() const;
    bool hasSelectedText() const;
    QZORLogDisplayWidget *display() const { return display_; }
    QZORLogFilterManager *filterManager() const { return filterManager_; }
    // The display's own actions (copy, clear, save, find, word wrap, zoom ...), in menu order.
    QList<QAction *> logActions() const;
    QAction *errorToggleAction() const;
    QAction *warningToggleAction() const;
    QAction *infoToggleAction() const;
    QAction *prevErrorAction() const;
    QAction *nextErrorAction() const;
    QAction *prevWarningAction() const;
    QAction *nextWarningAction() const;
    QAction *lineNumberToggleAction() const;
    QAction *wordWrapAction() const;
    QAction *findAction() const;
    QAction *findNextAction() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void statusMessage(QString message);
    void warningLogged(QString message);
    void errorLogged(QString message);
    void fatalLogged(QString message);

public Q_SLOTS:
    void clear();
    void updateFont();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void displayBufferedMessages();
    void errorToggleChanged(bool checked);
    void warningToggleChanged(bool checked);
    void infoToggleChanged(bool checked);
    void previousErrorTriggered();
    void nextErrorTriggered();
    void previousWarningTriggered();
    void nextWarningTriggered();

private:
    void displayMessage(const QString &message, const QZORLogLevel &level) override;
    void bufferMessage(const QString &message, const QZORLogLevel &level);
    // Shows what is buffered until the deadline passes (all of it without one), oldest first.
    void showBuffered(const QDeadlineTimer *deadline);
    // Appends the lines of `message` until the deadline passes (all without one); returns the
    // length of the text shown, which ends at a line or piece boundary.
    int showLines(const QString &message, const QZORLogLevel &level, const QDeadlineTimer *deadline);
    // The level signals and the raise for text that was shown.
    void announce(const QString &shown, const QZORLogLevel &level);
    QColor levelColour(int level);
    void raiseWalk(bool show);
    void onHelpKeyPressed();

    QZORLogDisplayWidget *display_;
    IZORSession *session_;
    bool bringToFrontOnNextMessage_ = false;
    QString helpKeyword_;
    bool forceShowDisabled_ = false;
    QTimer flushTimer_;
    // Runs of one level each, in posting order, each line ended by '\n'.
    struct BufferedRun
    {
        QString text;
        QZORLogLevel level;
    };
    QList<BufferedRun> buffer_;
    // Zero-interval: shows more in a later pass while lines are waiting.
    QTimer sliceTimer_;
    // Shared by every call in one pass of the event loop; the next pass opens a new slice.
    QDeadlineTimer sliceDeadline_;
    bool passStarted_ = true;
    QZORLogFilterManager *filterManager_;
    QMap<int, QColor> colourCache_;
};
