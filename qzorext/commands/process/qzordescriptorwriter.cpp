#include "commands/process/qzordescriptorwriter_p.h"

#include <QMutexLocker>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

QZORDescriptorWriter::QZORDescriptorWriter(QObject *parent) : QObject(parent) {}

QZORDescriptorWriter::~QZORDescriptorWriter()
{
    QMutexLocker lock(&mutex_);
    closeLocked();
}

bool QZORDescriptorWriter::open(qintptr descriptor)
{
    const int fd = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return false;
    QMutexLocker lock(&mutex_);
    closeLocked();
    fd_ = fd;
    return true;
}

void QZORDescriptorWriter::close()
{
    QMutexLocker lock(&mutex_);
    closeLocked();
}

bool QZORDescriptorWriter::isOpen() const
{
    QMutexLocker lock(&mutex_);
    return fd_ >= 0;
}

void QZORDescriptorWriter::closeLocked()
{
    delete notifier_;
    notifier_ = nullptr;
    output_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

qint64 QZORDescriptorWriter::sendLocked(const char *data, qint64 size)
{
    qint64 sent = 0;
    while (sent < size) {
        // Never a SIGPIPE into the host: a peer that went is reported by the reading side.
        const ssize_t written = ::send(fd_, data + sent, size_t(size - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            sent += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        return -1;
    }
    return sent;
}

bool QZORDescriptorWriter::write(const QByteArray &frame)
{
    QMutexLocker lock(&mutex_);
    if (fd_ < 0)
        return false;
    if (!output_.isEmpty()) {
        // Behind what is still waiting, never interleaved with it; a flush is on its way.
        output_.append(frame);
        return true;
    }
    const qint64 sent = sendLocked(frame.constData(), frame.size());
    if (sent < 0)
        return false;
    if (sent < frame.size()) {
        // The peer is not reading fast enough: the rest goes when the socket takes it, from
        // this object's thread, so that no writer ever waits for the peer.
        output_ = frame.mid(int(sent));
        QMetaObject::invokeMethod(this, &QZORDescriptorWriter::flush, Qt::QueuedConnection);
    }
    return true;
}

void QZORDescriptorWriter::flush()
{
    QMutexLocker lock(&mutex_);
    if (fd_ >= 0 && !output_.isEmpty()) {
        const qint64 sent = sendLocked(output_.constData(), output_.size());
        if (sent < 0)
            output_.clear();
        else
            output_.remove(0, int(sent));
    }
    if (output_.isEmpty()) {
        if (notifier_)
            notifier_->setEnabled(false);
        return;
    }
    if (!notifier_) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
        connect(notifier_, &QSocketNotifier::activated, this, &QZORDescriptorWriter::flush);
    }
    notifier_->setEnabled(true);
}
