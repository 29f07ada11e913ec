// The configuration frame and the state reply of every registered command, as a worker program
// and a host receive them from each other. The first byte picks the command from the registry's
// list (so a command registered later is fuzzed at once), the second whether the rest is a
// configuration or a state reply. Whatever the bytes, loading must neither crash nor allocate
// without bound, and what loaded must save as something that loads again.
#include "commands/qzorcommand.h"
#include "commands/qzorcommandfailure.h"
#include "commands/qzorcommandtyperegistry.h"

#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kStreamVersion = QDataStream::Qt_5_2;

// The host and the worker both run under a GUI application, which is what makes Qt's GUI
// value types (polygons among them) loadable from a stream at all.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "everycommand_fuzzer";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *application = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

const QStringList &commands()
{
    static const QStringList names = [] {
        QStringList list = QZORCommandTypeRegistry::instance()->registeredCommands();
        list.sort();
        return list;
    }();
    return names;
}

std::unique_ptr<QZORCommand> create(const QString &name)
{
    return std::unique_ptr<QZORCommand>(QZORCommandFactory::instance()->create(name));
}

void require(bool ok)
{
    if (!ok)
        std::abort();
}

QByteArray configurationOf(const QZORCommand &command)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    command.saveConfiguration(out);
    return bytes;
}

bool loadConfiguration(QZORCommand &command, const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    command.loadConfiguration(in);
    return in.status() == QDataStream::Ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    if (size < 2 || commands().isEmpty())
        return 0;
    const QString name = commands().at(data[0] % commands().size());
    const bool state = data[1] & 1;
    const QByteArray frame = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 2), int(size - 2));

    std::unique_ptr<QZORCommand> command = create(name);
    if (!command)
        return 0;
    if (!state) {
        if (!loadConfiguration(*command, frame))
            return 0;
        std::unique_ptr<QZORCommand> again = create(name);
        require(loadConfiguration(*again, configurationOf(*command)));
        require(again->id() == command->id());
        return 0;
    }

    // The command the reply names, so that its own fields are read too.
    if (frame.size() >= 16) {
        QByteArray configuration = configurationOf(*command);
        configuration.replace(0, 16, frame.left(16));
        loadConfiguration(*command, configuration);
    }
    QDataStream in(frame);
    in.setVersion(kStreamVersion);
    if (!qzorLoadCommandState(*command, in))
        return 0;
    QByteArray saved;
    {
        QDataStream out(&saved, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        command->saveState(out);
    }
    std::unique_ptr<QZORCommand> again = create(name);
    require(loadConfiguration(*again, configurationOf(*command)));
    QDataStream back(saved);
    back.setVersion(kStreamVersion);
    require(qzorLoadCommandState(*again, back));
    require(again->status() == command->status() && again->messages().size() == command->messages().size());
    return 0;
}
