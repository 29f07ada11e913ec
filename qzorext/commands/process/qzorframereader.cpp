/*
 * Turns a byte stream into whole frames and builds frames for sending. Bytes enter through append
 * or appendAvailable and collect in one buffer; next, or feed in a loop, takes payloads out by
 * moving a read position. A length out of bounds makes the reader refuse all input until clear is
 * called.
 */
#include "commands/process/qzorframereader_p.h"

#include <QtEndian>

#include <cerrno>
#include <sys/socket.h>
#include <sys/types.h>

#include <limits>

static_assert(QZORFrameReader::kStreamVersion == 15, "the worker frames use QDataStream version 15");

// The upper bound leaves room for the 8-byte prefix, so a whole frame's size still fits the int
// that QByteArray uses.
QZORFrameReader::QZORFrameReader(qint64 maxFrameLength)
    : max_(qBound<qint64>(0, maxFrameLength, std::numeric_limits<int>::max() - kLengthSize))
{}

void QZORFrameReader::append(const QByteArray &bytes)
{
    append(bytes.constData(), bytes.size());
}

void QZORFrameReader::append(const char *data, qint64 size)
{
    if (invalid_ || size <= 0)
        return;
    // Drop what was consumed before growing, so a long stream of small frames stays linear.
    if (readPos_ > 0 && (readPos_ >= buffer_.size() / 2 || readPos_ > 1 << 20)) {
        buffer_.remove(0, int(readPos_));
        readPos_ = 0;
    }
    buffer_.append(data, int(size));
}

bool QZORFrameReader::appendAvailable(int fd)
{
    char chunk[65536];
    for (;;) {
        // Once the reader is invalid, append discards these bytes, but the loop still drains the
        // socket.
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
        if (got > 0) {
            append(chunk, got);
            // A short read took all there was.
            if (size_t(got) < sizeof(chunk))
                return true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // 0: the peer closed its end; any error but "nothing yet" leaves nothing to read.
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

QZORFrameReader::Result QZORFrameReader::next(QByteArray *payload)
{
    if (invalid_)
        return Invalid;
    // The length is parsed once and remembered across calls. With 12 bytes buffered and a length
    // of 10, the prefix is consumed, 4 bytes remain and the result is NeedMore; 6 more bytes
    // complete the frame.
    if (pending_ < 0) {
        if (bufferedBytes() < kLengthSize)
            return NeedMore;
        const qint64 length = qFromBigEndian<qint64>(buffer_.constData() + readPos_);
        // Zero is accepted and yields a frame with an empty payload.
        if (length < 0 || length > max_) {
            invalid_ = true;
            buffer_.clear();
            readPos_ = 0;
            return Invalid;
        }
        readPos_ += kLengthSize;
        pending_ = length;
    }
    if (bufferedBytes() < pending_)
        return NeedMore;
    if (payload)
        *payload = buffer_.mid(int(readPos_), int(pending_));
    readPos_ += pending_;
    pending_ = -1;
    if (readPos_ == buffer_.size()) {
        buffer_.clear();
        readPos_ = 0;
    }
    return Frame;
}

QZORFrameReader::Result QZORFrameReader::feed(const QByteArray &bytes,
                                              const std::function<bool(const QByteArray &)> &handle)
{
    append(bytes);
    QByteArray payload;
    for (;;) {
        const Result result = next(&payload);
        // The frame that handle refuses is already consumed; later ones stay buffered for the next
        // call.
        if (result != Frame || !handle(payload))
            return result;
    }
}

void QZORFrameReader::clear()
{
    buffer_.clear();
    readPos_ = 0;
    pending_ = -1;
    invalid_ = false;
}

// A 3-byte payload becomes 11 bytes: 8 of length, which does not count itself, then the payload.
QByteArray QZORFrameReader::encode(const QByteArray &payload)
{
    QByteArray out(kLengthSize, Qt::Uninitialized);
    qToBigEndian<qint64>(payload.size(), out.data());
    out.append(payload);
    return out;
}

bool QZORFrameReader::readReplyId(const QByteArray &payload, QUuid *id)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    QUuid read;
    in >> read;
    // A short payload sets the stream's status to an error, and the caller's id is left untouched.
    if (in.status() != QDataStream::Ok)
        return false;
    if (id)
        *id = read;
    return true;
}
