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
class QZOREXT_EXPORT QZORCommand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::EventPriority priority READ getPriority WRITE setPriority RESET resetPriority)

public:
    // waitForFinished with this value waits without a limit.
    static constexpr quint32 kWaitForever = 0xFFFFFFFFu;

    ~QZORCommand() override;

    virtual QString name() const;
    virtual void saveConfiguration(QDataStream &stream) const;
    virtual void loadConfiguration(QDataStream &stream);
    virtual void notify();

public slots:
    virtual void abort();

public:
    ZOR_Status execute();
    void setFinished();
    bool waitForFinished(quint32 ms = kWaitForever) const;

    bool saveState(QDataStream &stream) const;
    bool loadState(QDataStream &stream);

    ZOR_Status status() const;
    QUuid id() const;
    bool isAborted() const;
    bool isFinished() const;
    QString getLastErrorMessage() const;

    QString logFileName() const;
    void setLogFileName(const QString &fileName);
    void captureLog();
    bool captureLogEnabled() const;
    // Captured lines arrive as events on the command's own thread; read them there.
    const QList<QZORLogMessage> &messages() const;

    Qt::EventPriority getPriority() const;
    void setPriority(Qt::EventPriority priority);
    void resetPriority();

    IZORSession *getSession() const;

    bool event(QEvent *event) override;

signals:
    void finished(ZOR_Status status, QUuid id);
    void progressUpdated(ZOR_Real32 progress);
    void stateChanged(QByteArray state, QUuid id);
    void aborted(QUuid id);

protected:
    explicit QZORCommand(QObject *parent = nullptr);

    virtual ZOR_Status executeImp() = 0;
    virtual void saveStateImp(QDataStream &stream) const;
    virtual void loadStateImp(QDataStream &stream);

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
