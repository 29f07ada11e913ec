// Arbitrary bytes as they could arrive from a worker program: the first byte picks the size
// of the reads they are cut into, the rest is the stream. Every whole frame is taken as a
// state reply and loaded into a command the way the pool loads it.
#include "commands/process/qzorframereader_p.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandfailure.h"

#include <QDataStream>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

// A command with own state fields of the common kinds: a text, a list, a number.
class FuzzCommand : public QZORCommand
{
public:
    QString text;
    QStringList items;
    qint64 number = 0;

protected:
    ZOR_Status executeImp() override { return ZOR_SUCCESS; }
    void saveStateImp(QDataStream &stream) const override { stream << text << items << number; }
    void loadStateImp(QDataStream &stream) override { stream >> text >> items >> number; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qint64 chunk = 1 + data[0] % 64;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qint64 total = qint64(size) - 1;

    // A small bound keeps the harness's memory bounded; the logic is the same at any bound.
    QZORFrameReader reader(1 << 16);
    FuzzCommand command;
    for (qint64 pos = 0; pos < total; pos += chunk) {
        reader.append(bytes + pos, qMin(chunk, total - pos));
        QByteArray payload;
        QZORFrameReader::Result r;
        while ((r = reader.next(&payload)) == QZORFrameReader::Frame) {
            QDataStream in(payload);
            in.setVersion(QZORFrameReader::kStreamVersion);
            QUuid id;
            in >> id;
            if (in.status() != QDataStream::Ok)
                continue;
            // Give the command the frame's id, as the pool's pending command has it, so that
            // the own fields are read too.
            QByteArray configuration;
            {
                QDataStream out(&configuration, QIODevice::WriteOnly);
                out << id << QString() << false;
            }
            QDataStream config(configuration);
            command.loadConfiguration(config);
            qzorLoadCommandState(command, in);
        }
        if (r == QZORFrameReader::Invalid)
            break;
    }
    return 0;
}
