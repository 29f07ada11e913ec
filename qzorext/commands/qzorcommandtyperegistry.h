#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QZORCommand;

// Makes one kind of command from its class name. Registered factories are kept for the life of
// the process and may be called from any thread that rebuilds a command.
class QZORCommandAbstractFactory
{
public:
    // A new command that the caller owns, or null.
    virtual QZORCommand *create(const QString &className) const = 0;
    virtual ~QZORCommandAbstractFactory() = default;
};

// The factory of a command class with a default constructor; what each command registers.
template <typename T>
class QZORCommandTemplatedFactory : public QZORCommandAbstractFactory
{
public:
    QZORCommand *create(const QString &) const override { return new T(); }
};

// Command factories by class name, so that a worker process can rebuild a command from
// the name and configuration it was sent.
class QZOREXT_EXPORT QZORCommandTypeRegistry
{
public:
    static QZORCommandTypeRegistry *instance();

    // The first registration of a name wins; later ones change nothing.
    void registerCommand(const QString &className, QZORCommandAbstractFactory *factory);
    QZORCommandAbstractFactory *getFactory(const QString &className) const;
    QStringList registeredCommands() const;

private:
    QZORCommandTypeRegistry() = default;
    Q_DISABLE_COPY(QZORCommandTypeRegistry)

    QHash<QString, QZORCommandAbstractFactory *> factories_;
};

// The process-wide factory: creates a command of any registered class.
class QZOREXT_EXPORT QZORCommandFactory : public QZORCommandAbstractFactory
{
public:
    static QZORCommandFactory *instance();

    QZORCommand *create(const QString &className) const override;

private:
    QZORCommandFactory() = default;
    Q_DISABLE_COPY(QZORCommandFactory)
};

namespace qzorcommand {

template <typename T>
bool registerCommandType(const char *className)
{
    // One factory per class, alive until exit.
    static QZORCommandTemplatedFactory<T> factory;
    QZORCommandTypeRegistry::instance()->registerCommand(QString::fromLatin1(className), &factory);
    return true;
}

} // namespace qzorcommand

// Registers a command class under its own class name when the library is loaded. Use once,
// at namespace scope in the class's source file.
#define QZOR_REGISTER_COMMAND(Class)                                                                                   \
    [[maybe_unused]] static const bool qzorCommandRegistered_##Class = qzorcommand::registerCommandType<Class>(#Class)
