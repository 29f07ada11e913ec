// Configuration and state frames arrive from another process. Whatever bytes come, loading
// them must neither crash nor allocate without bound, and a frame read back must save as
// something that loads again.
#include "commands/qzorcommandtyperegistry.h"
#include "commands/qzormacrocommand.h"

#include <QByteArray>
#include <QDataStream>
#include <QUuid>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));

    QZORMacroCommand configured;
    {
        QDataStream in(bytes);
        configured.loadConfiguration(in);
    }

    // A state frame for the command it names, so that loading goes past the id check.
    QZORMacroCommand command;
    if (size >= 16) {
        QByteArray config;
        {
            QDataStream out(&config, QIODevice::WriteOnly);
            out << QUuid::fromRfc4122(bytes.left(16)) << QString() << false;
        }
        QDataStream in(config);
        command.loadConfiguration(in);
    }
    {
        QDataStream in(bytes);
        command.loadState(in);
    }
    QByteArray saved;
    {
        QDataStream out(&saved, QIODevice::WriteOnly);
        command.saveState(out);
    }
    QZORMacroCommand again;
    {
        QByteArray config;
        {
            QDataStream out(&config, QIODevice::WriteOnly);
            command.saveConfiguration(out);
        }
        QDataStream configIn(config);
        again.loadConfiguration(configIn);
        QDataStream in(saved);
        if (!again.loadState(in) || in.status() != QDataStream::Ok || again.status() != command.status()
            || again.messages().size() != command.messages().size())
            std::abort();
    }

    // The class name of a rebuild request.
    std::unique_ptr<QZORCommand> rebuilt(QZORCommandFactory::instance()->create(QString::fromUtf8(bytes.left(64))));
    return 0;
}
