/*
 * Keeps a table of command managers by name behind one instance made on first use.
 */
#include "commands/qzorcommandmanagerregistry.h"

#include <QCoreApplication>
#include <QPointer>

QZORCommandManagerRegistry::QZORCommandManagerRegistry(QObject *parent) : QObject(parent) {}

QZORCommandManagerRegistry *QZORCommandManagerRegistry::instance()
{
    // A child of the application: a later application (tests make several) gets a new one.
    static QPointer<QZORCommandManagerRegistry> registry;
    // The QPointer turns null when the application deletes the registry, which makes this test
    // true again.
    if (!registry)
        registry = new QZORCommandManagerRegistry(QCoreApplication::instance());
    return registry;
}

void QZORCommandManagerRegistry::registerCommandManager(const QString &name, QZORCommandManager *manager)
{
    // A second registration under a name replaces the pointer and does not delete the earlier
    // manager.
    managers_.insert(name, manager);
}

QZORCommandManager *QZORCommandManagerRegistry::getCommandManager(const QString &name) const
{
    return managers_.value(name, nullptr);
}

QZORCommandManager *QZORCommandManagerRegistry::unregisterCommandManager(const QString &name)
{
    return managers_.take(name);
}
