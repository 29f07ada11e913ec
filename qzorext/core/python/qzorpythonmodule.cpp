/*
 * Stands for one Python object made by zormodules.makeInstance and passes method calls on to it.
 * Opening sets status_; a call that fails later leaves it as it is and updates lastError_ with the
 * message read from zormodules.lastError. Without an interpreter the module opens empty with the
 * status Ok, and execute then returns an invalid QVariant at once.
 */
#include "core/python/qzorpythonmodule.h"

#include "core/python/qzorpythontaskmanager.h"

#include <zorutil/zorpython.h>

#include <QCoreApplication>

const QString QZORPythonModule::kTaskErrorMessage = QStringLiteral("TaskErrorMessage");
const QString QZORPythonModule::kTaskErrorDetails = QStringLiteral("TaskErrorDetails");
const QString QZORPythonModule::kTaskErrorMessageNumber = QStringLiteral("TaskErrorMessageNumber");
const QString QZORPythonModule::kTaskErrorMessageParameters = QStringLiteral("TaskErrorMessageParameters");

// The pointer is non-null even when the module could not be opened, so callers have to look at
// status().
std::shared_ptr<QZORPythonModule> QZORPythonModule::createInstance(const QString &moduleName, const QVariant &arguments)
{
    return std::shared_ptr<QZORPythonModule>(new QZORPythonModule(moduleName, arguments));
}

QZORPythonModule::QZORPythonModule(const QString &moduleName, const QVariant &arguments)
{
    openModuleInstance(moduleName, arguments);
}

QZORPythonModule::~QZORPythonModule() = default;

void QZORPythonModule::openModuleInstance(const QString &moduleName, const QVariant &arguments)
{
    python_ = QZORPython::instance();
    instance_.reset();
    moduleName_ = moduleName;
    status_ = Ok;
    lastError_ = QString();
    if (!python_)
        return;
    instance_ = python_->callModuleFunction(QStringLiteral("zormodules"), QStringLiteral("makeInstance"),
                                            QVariant(moduleName), arguments);
    if (instance_)
        return;
    // If zormodules itself could not be imported, this call has no message to give either; the
    // null string then makes way for the general text below.
    QString error = python_->pythonObjectToString(
        python_->callPythonFunction(QStringLiteral("zormodules.lastError"), nullptr, nullptr));
    if (error.isNull())
        error = QCoreApplication::translate("QZORPythonModule", "Error opening module %1").arg(moduleName);
    status_ = Error;
    recordError(error);
}

void QZORPythonModule::recordError(const QString &error)
{
    lastError_ = error;
    qCWarning(lcZorPython).noquote() << moduleName_ << ':' << error;
}

void QZORPythonModule::recordPythonError()
{
    // The interpreter has logged the traceback already; the module only keeps the message.
    const QString error = python_->pythonObjectToString(
        python_->callPythonFunction(QStringLiteral("zormodules.lastError"), nullptr, nullptr));
    if (!error.isNull())
        lastError_ = error;
}

QVariant QZORPythonModule::execute(const QString &method, const QVariant &arguments)
{
    return execute(method, nullptr, arguments);
}

// The object, when given, is the method's first argument and arguments the second; without one,
// arguments moves to first place. A valid result does not clear lastError_, so success has to be
// read from the validity of the result.
QVariant QZORPythonModule::execute(const QString &method, const std::shared_ptr<QZORPython::PyObject> &object,
                                   const QVariant &arguments)
{
    if (!instance_)
        return QVariant();
    const QVariant result = object ? python_->callPythonMethod(instance_, method, object, arguments)
                                   : python_->callPythonMethod(instance_, method, arguments, QVariant());
    if (!result.isValid())
        recordPythonError();
    return result;
}

// Queued means that the request was handed to the task manager, not that the method has run;
// status_ is not touched.
QZORPythonModule::Status QZORPythonModule::spawn(const QString &method, const QVariant &arguments, const QString &tag)
{
    const std::shared_ptr<QZORPythonTaskManager> manager = QZORPythonTaskManager::instance();
    if (!manager)
        return Error;
    manager->spawn(this, method, arguments, tag);
    return Queued;
}

// The tag goes out unchanged, so a listener can match the result to its request.
void QZORPythonModule::emitTaskResult(const QVariant &result, const QString &tag)
{
    Q_EMIT taskComplete(result, tag);
}
