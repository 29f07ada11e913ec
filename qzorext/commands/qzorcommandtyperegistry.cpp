/*
 * Maps command class names to the factories that build them. QZORCommandFactory::create() looks
 * the name up in the registry and delegates to the factory it finds, so a class has to be
 * registered before it can be created.
 */
#include "commands/qzorcommandtyperegistry.h"

QZORCommandTypeRegistry *QZORCommandTypeRegistry::instance()
{
    // Built on first call, so registrations made during static initialisation find it ready.
    static QZORCommandTypeRegistry registry;
    return &registry;
}

void QZORCommandTypeRegistry::registerCommand(const QString &className, QZORCommandAbstractFactory *factory)
{
    if (!factories_.contains(className))
        factories_.insert(className, factory);
}

QZORCommandAbstractFactory *QZORCommandTypeRegistry::getFactory(const QString &className) const
{
    return factories_.value(className, nullptr);
}

QStringList QZORCommandTypeRegistry::registeredCommands() const
{
    return factories_.keys();
}

QZORCommandFactory *QZORCommandFactory::instance()
{
    static QZORCommandFactory factory;
    return &factory;
}

QZORCommand *QZORCommandFactory::create(const QString &className) const
{
    const QZORCommandAbstractFactory *factory = QZORCommandTypeRegistry::instance()->getFactory(className);
    return factory ? factory->create(className) : nullptr;
}
