#pragma once

#include "qzorext_export.h"

#include <QMap>
#include <QObject>
#include <QString>

class QZORCommandManager;

// Command managers by name, for host applications that run executors of their own.
// The registry does not own the managers.
class QZOREXT_EXPORT QZORCommandManagerRegistry : public QObject
{
    Q_OBJECT

public:
    static QZORCommandManagerRegistry *instance();

    void registerCommandManager(const QString &name, QZORCommandManager *manager);
    QZORCommandManager *getCommandManager(const QString &name) const;
    QZORCommandManager *unregisterCommandManager(const QString &name);

private:
    explicit QZORCommandManagerRegistry(QObject *parent);

    QMap<QString, QZORCommandManager *> managers_;
};
