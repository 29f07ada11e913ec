// The worker program's own handling of what its host sends: the bytes go down a real local
// socket to a ZorObjectsWorkerProgram, which reads them with its frame reader, rebuilds and runs
// each command on the engine stand-in and writes the replies back. Whatever the bytes, the
// program must neither crash nor allocate without bound, and what it writes back must be whole
// frames, each naming a command. A stream whose frame length is out of bounds ends the program
// by design (it exits), so such inputs are left out here; the frame reader's own harness covers
// them.
#include "fuzzsupport.h"
#include "zorobjectsworkerprogram.h"

#include "commands/process/qzorframereader_p.h"
#include "commands/qzorcommandworker.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

using qzorfuzz::require;

namespace {

// Reads the replies as the program writes them, so that it never waits on a full socket.
class ReplyDrain
{
public:
    explicit ReplyDrain(int fd) : fd_(fd), thread_([this] { run(); }) {}
    ~ReplyDrain()
    {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    // Every reply a whole frame that names a command. Called once the program is gone, so
    // that everything it wrote is read first.
    void check()
    {
        for (int i = 0; i < 5000 && !ended_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        require(ended_);
        std::lock_guard<std::mutex> lock(mutex_);
        require(!reader_.isInvalid());
        QByteArray payload;
        while (reader_.next(&payload) == QZORFrameReader::Frame) {
            QUuid id;
            require(QZORFrameReader::readReplyId(payload, &id));
        }
    }

private:
    void run()
    {
        char buffer[65536];
        while (!stop_) {
            pollfd watched = {fd_, POLLIN, 0};
            if (::poll(&watched, 1, 10) <= 0)
                continue;
            const ssize_t got = ::read(fd_, buffer, sizeof(buffer));
            if (got <= 0) {
                if (got < 0 && (errno == EINTR || errno == EAGAIN))
                    continue;
                ended_ = true;
                return;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            reader_.append(buffer, got);
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};
    std::mutex mutex_;
    QZORFrameReader reader_;
    std::thread thread_;
};

void writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= size_t(written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qzorfuzz::ensureApplication<QApplication>("workerprogram_fuzzer");
    {
        QZORFrameReader scan;
        scan.append(reinterpret_cast<const char *>(data), qint64(size));
        QByteArray payload;
        QZORFrameReader::Result result;
        while ((result = scan.next(&payload)) == QZORFrameReader::Frame) {
        }
        if (result == QZORFrameReader::Invalid)
            return 0;
    }

    static QZORCommandWorker *engine = new QZORCommandWorker;
    QLocalServer server;
    require(server.listen(QUuid::createUuid().toString(QUuid::Id128)));
    auto *program = new ZorObjectsWorkerProgram(server.serverName(), qint64(::getppid()), engine);
    require(program->start());
    require(server.waitForNewConnection(5000));
    QLocalSocket *socket = server.nextPendingConnection();
    require(socket);
    // The host's end, taken from the socket object as the program takes its own.
    const int host = ::fcntl(int(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    socket->abort();
    require(host >= 0);
    {
        ReplyDrain drain(::fcntl(host, F_DUPFD_CLOEXEC, 0));
        // In pieces no larger than a socket's buffer, each read and handled by the program
        // through its own entry before the next is written.
        constexpr size_t kPiece = 16384;
        for (size_t pos = 0; pos < size; pos += kPiece) {
            writeAll(host, reinterpret_cast<const char *>(data) + pos, std::min(kPiece, size - pos));
            QMetaObject::invokeMethod(program, "readOnEngineThread", Qt::DirectConnection);
            QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents();
        delete program;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drain.check();
    }
    ::close(host);
    return 0;
}
