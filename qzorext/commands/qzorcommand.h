#pragma once

#include "core/qzorframeread.h"
#include "qzorext_export.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUuid>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <qzorcore/qzorstring.h>
#include <qzorlog/qzorlogmessage.h>
#include <zor/zortypes.h>

class IZORSession;

Q_DECLARE_METATYPE(Qt::EventPriority)

// The base of every piece of engine work: configured on the poster's side, executed once
// on the engine thread or in a worker process, announced through signals, and streamed
// as a configuration and a state so that it can cross to a worker process and back.
// Threads: "poster's thread" is the one that makes and posts the command (its QObject thread);
// "engine thread" is the one that runs it (the engine worker thread, or the worker program);
// the process worker's thread writes the configuration and loads the state when the command
// runs in a worker process. The poster does not touch the command between posting it and its
// end, except through the members marked "any thread".
class QZOREXT_EXPORT QZORCommand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::EventPriority priority READ getPriority WRITE setPriority RESET resetPriority)

public:
    // waitForFinished with this value waits without a limit.
    static constexpr quint32 kWaitForever = 0xFFFFFFFFu;

    // Any thread, once no run is under way; lets threads still in waitForFinished leave first.
    ~QZORCommand() override;

    // Any thread.
    virtual QString name() const;
    // Before the run: the poster's thread, or the process worker's thread sending it.
    virtual void saveConfiguration(QDataStream &stream) const;
    // In the worker program before the run.
    virtual void loadConfiguration(QDataStream &stream);
    // The thread that loaded a state from elsewhere (the process worker's), right after it.
    virtual void notify();

public Q_SLOTS:
    // Any thread: sets a flag the run checks and emits aborted() on the caller's thread. An
    // override that does more says on which threads it may be called.
    virtual void abort();

public:
    // Engine thread, once.
    ZOR_Status execute();
    // The thread that ran the command (or ended it without a run); wakes waitForFinished.
    void setFinished();
    // Any thread but the engine thread running this command.
    bool waitForFinished(quint32 ms = kWaitForever) const;

    // Engine thread, or any thread once finished.
    bool saveState(QDataStream &stream) const;
    // The process worker's thread, while the command runs elsewhere.
    bool loadState(QDataStream &stream);

    // The results: the engine thread during the run, any thread once finished.
    ZOR_Status status() const;
    // Any thread.
    QUuid id() const;
    bool isAborted() const;
    bool isFinished() const;
    // Like status().
    QString getLastErrorMessage() const;

    // The poster's thread, before posting; read by the engine thread during the run.
    QString logFileName() const;
    void setLogFileName(const QString &fileName);
    void captureLog();
    bool captureLogEnabled() const;
    // Captured lines arrive as events on the command's own thread; read them there.
    const QList<QZORLogMessage> &messages() const;

    // The poster's thread, before posting.
    Qt::EventPriority getPriority() const;
    void setPriority(Qt::EventPriority priority);
    void resetPriority();

    // Any thread.
    IZORSession *getSession() const;

    // The command's own thread (Qt delivers its events there).
    bool event(QEvent *event) override;

Q_SIGNALS:
    // From the thread that ran the command (or ended it): receivers elsewhere get them queued.
    void finished(ZOR_Status status, QUuid id);
    void progressUpdated(ZOR_Real32 progress);
    void stateChanged(QByteArray state, QUuid id);
    // Emitted after stateChanged, on the same thread, for a receiver that writes the state
    // itself (saveState, before returning): with no receiver of stateChanged the command then
    // does not serialise it only to be thrown away.
    void stateReady(QUuid id);
    // From the thread that called abort().
    void aborted(QUuid id);

protected:
    // Any thread; the command belongs to that thread.
    explicit QZORCommand(QObject *parent = nullptr);

    // Engine thread, from execute().
    virtual ZOR_Status executeImp() = 0;
    // With saveState() and loadState(), on their threads.
    virtual void saveStateImp(QDataStream &stream) const;
    virtual void loadStateImp(QDataStream &stream);

    // Engine thread.
    void emitStateChanged();

private:
    void beginLog();
    void endLog();
    void writeToSessionLog(const QString &text) const;

    // Any event priority Qt takes, beyond the enumerators' own range (-1..1), which an
    // enumeration-typed member could not hold without undefined behaviour.
    qint32 priority_ = Qt::NormalEventPriority;
    std::atomic<bool> aborted_{false};
    ZOR_Status status_ = ZOR_FAILURE;
    std::atomic<bool> finished_{false};
    QUuid id_;
    // Empty with defaultErrorMessage_ set until the command runs or loads a state: the stock
    // text is translated only when someone reads it, not for every command made.
    QString lastErrorMessage_;
    // Standard rather than Qt's: a Qt wait condition allocates when it is made, and a command
    // is made for every piece of engine work, while most are never waited for.
    mutable std::mutex mutex_;
    mutable std::condition_variable waitCondition_;
    QString logFileName_;
    QString previousLogFileName_;
    bool captureLog_ = false;
    bool defaultErrorMessage_ = true;
    QList<QZORLogMessage> messages_;

    // The captured lines are appended on the command's thread while the engine thread
    // may be writing the state frame; this guards the list between the two.
    mutable QMutex messagesMutex_;
    // Waiters still inside waitForFinished; the destructor lets them leave before the
    // mutex and wait condition go away.
    mutable int waiters_ = 0;
    bool destroying_ = false;
    mutable std::condition_variable waitersGone_;
};

namespace qzorcommand {

// Stream forms of engine values shared by every command frame. ZOR_Boolean and the engine's
// enumerations are plain 32-bit integers, so they go through named functions rather than
// operators that would clash with Qt's own integer operators.
QZOREXT_EXPORT void writeBoolean(QDataStream &stream, ZOR_Boolean value);
QZOREXT_EXPORT void readBoolean(QDataStream &stream, ZOR_Boolean &value);

template <typename Enum>
void writeEnum(QDataStream &stream, Enum value)
{
    stream << static_cast<qint32>(value);
}

template <typename Enum>
void readEnum(QDataStream &stream, Enum &value)
{
    qint32 raw = 0;
    stream >> raw;
    value = static_cast<Enum>(raw);
}

} // namespace qzorcommand

Q_DECLARE_METATYPE(ZORCoord3D)

QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const ZORCoord2D &coord);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, ZORCoord2D &coord);
QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const ZORCoord3D &coord);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, ZORCoord3D &coord);
// An engine string travels as its text; reading keeps the string's codec.
QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const QZORString &text);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, QZORString &text);

// Coordinates in frames: two or three doubles, each at least 4 bytes (single precision).
QZOR_FRAME_RECORD(ZORCoord2D, 8)
QZOR_FRAME_RECORD(ZORCoord3D, 12)
