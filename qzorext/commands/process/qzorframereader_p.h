#pragma once

#include "qzorext_export.h"

#include <QByteArray>
#include <QDataStream>
#include <QUuid>

#include <functional>

// Length-prefixed frames of the worker-process socket: a 64-bit big-endian signed payload
// length, then the payload. Bytes are gathered here and handed out one whole frame at a
// time, so a payload that fails to parse can never leave the stream mid-frame.
class QZOREXT_EXPORT QZORFrameReader
{
public:
    enum Result {
        NeedMore, // no whole frame buffered yet
        Frame, // one frame taken
        Invalid // a length out of bounds: the stream cannot be trusted any more
    };

    // Payloads larger than this are refused rather than buffered without end.
    static constexpr qint64 kDefaultMaxFrameLength = qint64(256) * 1024 * 1024;
    // The payloads' QDataStream version, fixed so that both ends agree whatever Qt they run.
    static constexpr int kStreamVersion = QDataStream::Qt_5_2;
    static constexpr int kLengthSize = 8;

    explicit QZORFrameReader(qint64 maxFrameLength = kDefaultMaxFrameLength);

    void append(const QByteArray &bytes);
    void append(const char *data, qint64 size);
    // Appends what the socket descriptor holds now, without waiting. Returns false when the
    // peer closed its end or the descriptor failed: nothing more will come. Meant for a
    // level-triggered watch: after a short read it stops, since the next bytes (or the end of
    // the stream) are reported again.
    bool appendAvailable(int fd);

    // Takes the next whole frame's payload. After Invalid every later call is Invalid too.
    Result next(QByteArray *payload);
    // Appends the bytes and hands every whole frame to `handle` until it returns false or no
    // whole frame is left. Returns NeedMore, Invalid, or Frame when `handle` stopped early.
    Result feed(const QByteArray &bytes, const std::function<bool(const QByteArray &)> &handle);

    // The announced length of the frame being gathered, -1 when none has begun.
    qint64 pendingFrameLength() const { return pending_; }
    qint64 bufferedBytes() const { return buffer_.size() - readPos_; }
    bool isInvalid() const { return invalid_; }
    qint64 maxFrameLength() const { return max_; }
    void clear();

    // One frame on the wire for the payload.
    static QByteArray encode(const QByteArray &payload);

    // A reply payload starts with the id of the command it belongs to. Returns false when
    // the payload is too short to hold one.
    static bool readReplyId(const QByteArray &payload, QUuid *id);

private:
    QByteArray buffer_;
    qint64 readPos_ = 0;
    qint64 pending_ = -1;
    qint64 max_;
    bool invalid_ = false;
};
