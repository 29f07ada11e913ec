#pragma once

#include "qzorext_export.h"

#include <QProgressDialog>

class QEventLoop;
class QFontMetrics;
class QLabel;
class QProgressBar;

// The library's progress dialog: a centred message line elided to fit (to 250 pixels while
// hidden, to the line's width once shown and whenever the dialog is resized), a thin bar without
// text (busy when its range is 0 to 0), byte-transfer messages, and execAfter(), which waits
// for the work without showing anything and shows the dialog only when the work outlasts the
// delay. GUI thread only; execAfter() runs a nested event loop (user input held back).
class QZOREXT_EXPORT QZORProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    explicit QZORProgressDialog(QWidget *parent = nullptr);
    QZORProgressDialog(const QString &title, const QString &text, QWidget *parent = nullptr);
    QZORProgressDialog(const QString &title, const QString &text, int minimum, int maximum, QWidget *parent = nullptr);
    ~QZORProgressDialog() override;

    void disableCloseButton();
    // While disabled, Escape does nothing (and emits no canceled()).
    void disableCloseUsingEscKey(bool disabled) { escapeDisabled_ = disabled; }

public Q_SLOTS:
    // Going from hidden to visible, the dialog is first placed by centerWindow().
    void setVisible(bool visible) override;
    // done and total in bytes (total below 1: unknown). The rate is left out when no time has
    // passed or it does not fit 32 bits; totals beyond the bar's int range scale the bar.
    void onTransferProgressUpdated(qint64 done, qint64 total, qint64 elapsedMs);
    // The result of the dialog: of the modal run when the work took longer than ms, else of the
    // finish that came first (the dialog never shown).
    int execAfter(int ms);

protected Q_SLOTS:
    void onFinished(int result);
    void onExecAfterTimeout();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUp();
    void log(const QString &text);
    void elideMessage();
    void refitMessage();
    void setBarRange(qint64 done, qint64 total);

    QLabel *label_ = nullptr;
    QProgressBar *bar_ = nullptr;
    QFontMetrics *fontMetrics_ = nullptr;
    QEventLoop *eventLoop_ = nullptr;
    bool escapeDisabled_ = false;
    // The whole of the last message and what of it the line shows: a line text set since by
    // setLabelText() is the caller's, and is left as it is.
    QString message_;
    QString elided_;
};
