// Long work on the pool of worker processes: the distinct values of an attribute of a store of
// many points are read in a worker process through the dispatcher, streamed back in batches
// under the library's progress dialog, and stopped from it; the worker's own log lines reach
// the host's log. A second read runs in a process reserved for it, which is made to crash
// on purpose: the host reports it and goes on, and the pool serves the next read.
#include "demowindows.h"

#include "commands/queries/qzorevaluateexpressioncommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "widgets/dialogs/qzorprogressdialog.h"

#include <qzorlog/qzorlogmanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Evaluated on a copy of every feature, not only looked up: the work of a real expression.
const QString kExpression = QStringLiteral("@UpperCase(@Trim(@Value(a_text)))-@Value(a_int32)");

// About 130 MB, written in a few seconds, read in about a second.
constexpr int kDefaultPoints = 250000;

// The worker processes this process started: children running the worker program.
QList<qint64> workerChildren()
{
    // Each numbered folder of /proc is a process, so the answer is a snapshot of this moment.
    // Where there is no /proc the list stays empty. read() takes one snapshot before it reserves a
    // process and later ones to see what was added.
    QList<qint64> pids;
    const QString me = QString::number(QCoreApplication::applicationPid());
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        bool numeric = false;
        const qint64 pid = QFileInfo(dir).fileName().toLongLong(&numeric);
        // Folders such as /proc/self are not numbers and are passed over.
        if (!numeric)
            continue;
        QFile stat(dir + QStringLiteral("/stat"));
        // A process may end between the listing and the open; it is then no longer a child to
        // report.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the name may hold spaces, so it is found by its brackets.
        const QByteArray line = stat.readAll();
        // The last closing bracket counts, since the name itself may hold brackets.
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QByteArray name = line.mid(open + 1, close - open - 1);
        // Skips the bracket and the space after it. From "42 (a b) S 7 1" this leaves "S 7 1", so
        // item 0 is the state and item 1 the parent's id, compared as text with our own.
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        // Linux keeps only 15 characters of a program's name here, and this prefix has just that
        // length; a longer one would match nothing.
        if (rest.size() > 1 && name.startsWith("zorobjectsworke") && rest.at(1) == me.toLatin1())
            pids << pid;
    }
    return pids;
}

// One job at a time: start() writes the store if it is absent, read() posts the command and
// connects its signals, and finish() ends the job whatever came of it. GUI thread only, as the
// handlers touch widgets.
class WorkerPoolWindow : public QWidget
{
    Q_OBJECT

public:
    // The number of points is part of the store's file name, so windows of different sizes never
    // read each other's store.
    explicit WorkerPoolWindow(int points = kDefaultPoints)
        : points_(points)
        , store_(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                     .filePath(QStringLiteral("points-%1.pvq").arg(points)))
        , status_(new QLabel(this))
        , read_(new QPushButton(tr("Read in a Worker Process"), this))
        , crash_(new QPushButton(tr("Crash a Worker on Purpose"), this))
    {
        setObjectName(QStringLiteral("workerPoolWindow"));
        setWindowTitle(tr("Worker Pool"));
        status_->setObjectName(QStringLiteral("workerStatus"));
        status_->setWordWrap(true);
        read_->setObjectName(QStringLiteral("readInWorker"));
        crash_->setObjectName(QStringLiteral("crashWorker"));
        auto *intro = new QLabel(tr("Reads the distinct values of an attribute of %L1 points in a worker process of "
                                    "the pool, with its progress and a Stop button; the worker's log lines appear in "
                                    "the host's log. The second button runs a read in a process of its own and makes "
                                    "that process crash.")
                                     .arg(points_),
                                 this);
        intro->setWordWrap(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(intro);
        layout->addWidget(read_);
        layout->addWidget(crash_);
        layout->addWidget(status_, 1, Qt::AlignTop);
        connect(read_, &QPushButton::clicked, this, [this] { start(false); });
        connect(crash_, &QPushButton::clicked, this, [this] { start(true); });
        // The dispatcher is shared and reports other processes as well, so only the one reserved
        // by this window sets the flag. The finished handler reads it to tell the wanted crash
        // from a failed read.
        connect(QZORCommandDispatcher::instance(), &QZORCommandDispatcher::processDisappeared, this, [this](QUuid id) {
            if (id == reserved_)
                crashed_ = true;
        });
        status_->setText(QFileInfo::exists(store_) ? tr("Ready: %1").arg(store_)
                                                   : tr("The store of points is written on the first read."));
        resize(560, 260);
    }

    ~WorkerPoolWindow() override
    {
        // A read still under way is told to stop before its reserved process is given back below.
        if (command_ && !command_->isFinished())
            command_->abort();
        if (writer_)
            writer_->kill();
        releaseReserved();
    }

private:
    void start(bool crash)
    {
        // Guards the job's shared state even if a call comes by another way than the buttons,
        // which stay disabled until finish().
        if (busy())
            return;
        crash_->setEnabled(false);
        read_->setEnabled(false);
        if (QFileInfo::exists(store_)) {
            read(crash);
            return;
        }
        // The store is written once, by the sample generator installed beside the host.
        QDir().mkpath(QFileInfo(store_).absolutePath());
        status_->setText(tr("Writing %L1 points to %2\u2026").arg(points_).arg(store_));
        writer_ = new QProcess(this);
        // The generator writes under another name, and the file gets its real name only after a
        // clean exit. The existence of store_ can therefore stand for a complete store, which is
        // all that start() checks.
        const QString partial = store_ + QStringLiteral(".part");
        connect(writer_, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                [this, crash, partial](int code, QProcess::ExitStatus exit) {
                    // The error text is taken first, because writer_ is null two lines on.
                    const QString errors = QString::fromLocal8Bit(writer_->readAllStandardError()).trimmed();
                    writer_->deleteLater();
                    writer_ = nullptr;
                    // The rename is part of the test: QFile::rename does not overwrite, so it also
                    // fails when a file of that name has appeared meanwhile. The partial file is
                    // then removed.
                    if (exit != QProcess::NormalExit || code != 0 || !QFile::rename(partial, store_)) {
                        QFile::remove(partial);
                        finish(tr("The store of points could not be written: %1")
                                   .arg(errors.isEmpty() ? tr("the generator failed") : errors));
                        return;
                    }
                    read(crash);
                });
        // A program that cannot start gives no finished signal, so without this handler the
        // buttons would stay disabled. Other errors are left alone here: a crash of the generator
        // is followed by finished, handled above.
        connect(writer_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart && writer_) {
                finish(tr("The sample generator could not be started: %1").arg(writer_->errorString()));
                writer_->deleteLater();
                writer_ = nullptr;
            }
        });
        // Clears what an interrupted run may have left, so that the generator starts from nothing.
        QFile::remove(partial);
        writer_->start(QCoreApplication::applicationDirPath() + QStringLiteral("/zorsamplegen"),
                       {QStringLiteral("--points"), QString::number(points_), partial});
    }

    void read(bool crash)
    {
        // Flags and counts belong to one read; crashSent_ is reset further down, before the
        // command is posted.
        crashed_ = false;
        values_ = 0;
        QUuid target = QZORCommandDispatcher::processPoolId;
        QList<qint64> before;
        // The order matters: the children are listed before the process is reserved, otherwise the
        // new worker could already be in the list and would not be recognised as new.
        if (crash) {
            before = workerChildren();
            reserved_ = QZORCommandDispatcher::instance()->reserveProcess();
            target = reserved_;
        }
        QSharedPointer<QZOREvaluateExpressionCommand> command(new QZOREvaluateExpressionCommand);
        command->setFormatName(QStringLiteral("PVQ"));
        command->setDatasetName(store_);
        command->setOneTimeUse();
        command->setExpression(kExpression);
        command->setConstraints({{QStringLiteral("zor_search_type"), QStringLiteral("zor_all_features")}},
                                {{QStringLiteral("zor_feature_type"), {QStringLiteral("sample_points")}}}, {});
        command->setMaxUniqueValues(0);
        // The worker writes how far it is; its lines come back into the host's log.
        command->setFeatureCountLog(QZORLogLevel::INFORM, ZOR_UInt32(qMax(1, points_ / 10)), tr("Worker pool"));
        // Held until finish(): Stop and the destructor reach the command through it, and busy()
        // takes it as the sign of a running read.
        command_ = command;

        progress_ = new QZORProgressDialog(tr("Reading in a Worker Process"), tr("Starting a worker process\u2026"), 0,
                                           points_, this);
        progress_->setObjectName(QStringLiteral("workerProgress"));
        progress_->setCancelButtonText(tr("Stop"));
        progress_->setMinimumDuration(0);
        // Without these two the dialog would hide and reset itself once the value reaches points_,
        // although the command has not yet reported its end. finish() closes it instead.
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setValue(0);
        // Stop only asks for the end. The buttons come back when the command emits finished, so
        // the label says that the stop is on its way.
        connect(progress_, &QProgressDialog::canceled, this, [this] {
            if (command_)
                command_->abort();
            progress_->setLabelText(tr("Stopping\u2026"));
        });
        progress_->show();

        // The handlers capture the plain pointer: a shared one kept in the command's own
        // connections would hold the command alive for ever.
        QZOREvaluateExpressionCommand *raw = command.data();
        connect(raw, &QZOREvaluateExpressionCommand::resultsReady, this,
                [this, crash, before](const QStringList &batch) {
                    // A batch carries only its new values, so the count is summed: batches of 1000
                    // and 500 give 1500.
                    values_ += batch.size();
                    if (progress_) {
                        progress_->setValue(qMin(values_, points_));
                        progress_->setLabelText(tr("%L1 of %L2 values read").arg(values_).arg(points_));
                    }
                    // Waits for the first batch, so the process dies in the middle of a read that
                    // has given values, and the flag keeps it to one signal.
                    if (crash && !crashSent_) {
                        // The process reserved for this read is the worker that was not there before.
                        qint64 newest = 0;
                        for (qint64 pid : workerChildren()) {
                            if (!before.contains(pid))
                                newest = qMax(newest, pid);
                        }
                        // Zero means that no new child was seen; nothing is sent then, and the
                        // next batch tries again.
                        if (newest > 0) {
                            ::kill(pid_t(newest), SIGSEGV);
                            crashSent_ = true;
                        }
                    }
                });
        connect(raw, &QZORCommand::finished, this, [this, raw, crash](ZOR_Status status) {
            const double seconds = timer_.elapsed() / 1000.0;
            QString text;
            // Tested first, since a crash also ends the read as a failure. Either flag is enough,
            // so it does not matter whether the dispatcher reports the lost process before or
            // after the command finishes.
            if (crash && (crashed_ || crashSent_)) {
                text = tr("The worker process crashed, as asked, after %L1 values: %2. The host goes on; the next "
                          "read runs in a process of the pool.")
                           .arg(values_)
                           .arg(raw->getLastErrorMessage());
                QZORLogManager::instance()->logWarning(
                    tr("A worker process crashed on purpose: %1").arg(raw->getLastErrorMessage()));
            } else if (raw->isAborted()) {
                // Decided before the status is looked at, so a read the user stopped is not shown
                // as failed.
                text = tr("Stopped after %L1 values (%2 s).").arg(values_).arg(seconds, 0, 'f', 1);
            } else if (status != ZOR_SUCCESS) {
                text = tr("The read failed: %1").arg(raw->getLastErrorMessage());
            } else {
                text = tr("Read %L1 distinct values in a worker process in %2 s.").arg(values_).arg(seconds, 0, 'f', 1);
            }
            finish(text);
        });
        crashSent_ = false;
        timer_.start();
        status_->setText(tr("Reading %1 in a worker process\u2026").arg(QFileInfo(store_).fileName()));
        // Posted last, when the handlers are connected and the timer runs, so no signal is missed
        // and the time includes the start of a worker.
        QZORCommandDispatcher::instance()->postCommand(command, target);
    }

    // The one end of every job, also of one that failed while writing, when there is neither a
    // dialog nor a reserved process. After it busy() is false and a new job may start.
    void finish(const QString &text)
    {
        if (progress_) {
            progress_->close();
            // Deleted later, since this may run inside a signal handler.
            progress_->deleteLater();
        }
        releaseReserved();
        command_.reset();
        status_->setText(text);
        read_->setEnabled(true);
        crash_->setEnabled(true);
        // Counts the jobs that have ended, for whoever watches the window from outside: unset
        // reads as 0, so it is 1 after the first job and 2 after the second.
        setProperty("finished", property("finished").toInt() + 1);
    }

    // May be called twice: the null id marks that nothing is reserved, so finish() and the
    // destructor both call it without asking.
    void releaseReserved()
    {
        if (reserved_.isNull())
            return;
        QZORCommandDispatcher::instance()->releaseProcess(reserved_);
        reserved_ = QUuid();
    }

    bool busy() const { return writer_ || command_; }

    int points_;
    QString store_;
    QLabel *status_;
    QPushButton *read_;
    QPushButton *crash_;
    // Null unless the generator is running.
    QPointer<QProcess> writer_;
    QPointer<QZORProgressDialog> progress_;
    QSharedPointer<QZOREvaluateExpressionCommand> command_;
    // Null unless a crash read holds a process; each id from reserveProcess() is given back once.
    QUuid reserved_;
    QElapsedTimer timer_;
    int values_ = 0;
    // Set when the dispatcher reports the process gone, whereas crashSent_ is set when the signal
    // has been sent.
    bool crashed_ = false;
    bool crashSent_ = false;
};

} // namespace

// The window has no parent, so the caller owns it.
QWidget *createDemoWorkerPoolWindow(int points)
{
    return new WorkerPoolWindow(points);
}

QZOR_DEMO_THEMED_WINDOW(QStringLiteral("worker-pool"), QObject::tr("Worker pool"), [] { return new WorkerPoolWindow; });

#include "workerpoolwindow.moc"
