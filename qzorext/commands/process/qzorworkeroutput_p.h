#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QProcess;
class QThread;
class QZORLogWatcher;

// The worker program's standard output and error. Until a thread is given to watch them on
// they are read and dropped, so a chatty program never blocks on a full pipe; once one is
// given, a log watcher there turns them into log lines labelled "Worker <pid> > " under the
// process's log context.
//
// Lives on the thread of the worker that owns the program, as the program's QProcess does;
// every call comes from there. The watcher itself lives on the given thread.
class QZORWorkerOutput : public QObject
{
    Q_OBJECT

public:
    explicit QZORWorkerOutput(QObject *parent = nullptr);
    ~QZORWorkerOutput() override;

    // A newly launched program (not owned): its output is dropped until `watchOn`.
    void attach(QProcess *process);
    // A thread: the output is logged by a watcher living there. Null: dropped again.
    void watchOn(QThread *thread);
    void setLogContext(const QString &context);
    // Logs what the program has written so far: called before a command's end is announced,
    // since the program writes a command's lines before its final state.
    void flush();
    // The program is going: the watcher goes too, and nothing is watched any more.
    void stop();

private:
    void dropWatcher();

    QProcess *process_ = nullptr;
    QPointer<QZORLogWatcher> watcher_;
    QString logContext_;
};
