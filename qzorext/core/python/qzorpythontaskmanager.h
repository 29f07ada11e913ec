#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QZORPython;
class QZORPythonModule;

// The process's owner of the Python-side task manager: hands queued module calls over and,
// while any is pending, polls every 100 ms on its thread's event loop for finished ones, which
// it delivers to the module that queued them.
class QZOREXT_EXPORT QZORPythonTaskManager : public QObject
{
    Q_OBJECT
public:
    // Empty when there is no interpreter.
    static std::shared_ptr<QZORPythonTaskManager> instance();

    QZORPythonTaskManager();
    ~QZORPythonTaskManager() override;

    void spawn(QZORPythonModule *module, const QString &method, const QVariant &arguments, const QString &tag);

public Q_SLOTS:
    void pollQueueStatus();

private:
    void serviceQueues();
    void fireTimer();

    std::shared_ptr<QZORPython> python_;
    std::shared_ptr<QZORPythonModule> taskManager_;
    QHash<QString, QPointer<QZORPythonModule>> tasks_;
};
