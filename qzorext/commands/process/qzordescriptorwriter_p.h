#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>

class QSocketNotifier;

// Writes frames into a connected socket without ever making the caller wait for the peer:
// what the socket does not take at once is kept and written, in order and before anything
// written later, from the writer's thread as the socket drains.
//
// `write` may be called from any thread. The writer uses its own duplicate of the socket's
// descriptor, so a writing thread can never write into a descriptor number that the socket
// object closed and the system handed out again. `open` and `close` belong to the writer's
// thread (its notifier lives there), or to its owner once that thread has ended.
class QZORDescriptorWriter : public QObject
{
    Q_OBJECT

public:
    explicit QZORDescriptorWriter(QObject *parent = nullptr);
    ~QZORDescriptorWriter() override;

    // Takes a duplicate of the descriptor; false (errno tells why) when none can be made.
    bool open(qintptr descriptor);
    // Drops what was not written yet and closes the duplicate: the peer sees the end of the
    // stream once the socket object has closed its own descriptor too.
    void close();
    bool isOpen() const;
    // False when nothing can be written any more (closed, or the peer went); the peer's going
    // is reported by the reading side.
    bool write(const QByteArray &frame);

private Q_SLOTS:
    void flush();

private:
    qint64 sendLocked(const char *data, qint64 size);
    void closeLocked();

    mutable QMutex mutex_;
    int fd_ = -1;
    // Bytes the socket did not take yet; written, in order, before anything else.
    QByteArray output_;
    QSocketNotifier *notifier_ = nullptr;
};
