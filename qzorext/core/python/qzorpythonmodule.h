#pragma once

#include "core/python/qzorpython.h"
#include "qzorext_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

// The Qt face of one instance of an installation Python module (made by zormodules'
// makeInstance): its methods run synchronously with execute or as queued tasks with spawn,
// whose results come back through taskComplete.
class QZOREXT_EXPORT QZORPythonModule : public QObject
{
    Q_OBJECT
public:
    enum Status { Ok = 0, Queued = 1, Error = 2 };
    Q_ENUM(Status)

    // Keys a failed task adds to its result map.
    static const QString kTaskErrorMessage;
    static const QString kTaskErrorDetails;
    static const QString kTaskErrorMessageNumber;
    static const QString kTaskErrorMessageParameters;

    // Never empty: a module that could not be opened has status Error and a last error.
    static std::shared_ptr<QZORPythonModule> createInstance(const QString &moduleName, const QVariant &arguments);

    ~QZORPythonModule() override;

    QVariant execute(const QString &method, const QVariant &arguments);
    // With an object, Python sees the method called with (object, arguments); without one,
    // with (arguments, None). An invalid QVariant when there is no instance or the call failed.
    QVariant execute(const QString &method, const std::shared_ptr<QZORPython::PyObject> &object,
                     const QVariant &arguments);

    // Queued when the call went to the task manager, Error when there is none.
    Status spawn(const QString &method, const QVariant &arguments, const QString &tag);

    Status status() const { return status_; }
    QString lastError() const { return lastError_; }
    std::shared_ptr<QZORPython::PyObject> pythonObject() const { return instance_; }

    void emitTaskResult(const QVariant &result, const QString &tag);

Q_SIGNALS:
    void taskComplete(const QVariant &result, const QString &tag);

private:
    friend class QZORPythonTaskManager;
    QZORPythonModule(const QString &moduleName, const QVariant &arguments);
    void openModuleInstance(const QString &moduleName, const QVariant &arguments);
    void recordError(const QString &error);
    void recordPythonError();

    std::shared_ptr<QZORPython> python_;
    std::shared_ptr<QZORPython::PyObject> instance_;
    QString moduleName_;
    Status status_ = Ok;
    QString lastError_;
};
