#pragma once

#include <qzorcore/qzorloglevel.h>
#include <qzorlog/qzorlog_export.h>

#include <QWidget>

// The base of log views. Registered with the log manager for a context, a view receives the
// lines of that context through log() on its own thread, whichever thread wrote them.
class QZORLOG_EXPORT QZORLogWidget : public QWidget
{
    Q_OBJECT
public:
    ~QZORLogWidget() override;

    virtual void log(const QString &message, const QZORLogLevel &level) = 0;

protected:
    explicit QZORLogWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

private:
    virtual void displayMessage(const QString &message, const QZORLogLevel &level) = 0;
};
