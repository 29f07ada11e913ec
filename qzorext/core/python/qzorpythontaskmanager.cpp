/*
 * Passes module calls to the Python-side queue and brings their outcomes back to the modules that
 * made them. spawn files the id it gets back in tasks_ and starts a single-shot timer;
 * pollQueueStatus collects what has finished and re-arms the timer while ids remain. serviceQueues
 * matches each finished entry to its module through tasks_ and emits the result there. Nothing is
 * delivered unless the event loop of this object's thread runs.
 */
#include "core/python/qzorpythontaskmanager.h"

#include "core/python/qzorpython.h"
#include "core/python/qzorpythonmodule.h"

#include <QTimer>

namespace {
constexpr int kPollMs = 100;
constexpr int kTaskFinished = 2;
constexpr int kTaskFailed = 3;
} // namespace

std::shared_ptr<QZORPythonTaskManager> QZORPythonTaskManager::instance()
{
    // The initialiser runs once per process, so an empty result from a missing interpreter is kept
    // and returned by later calls too.
    static const std::shared_ptr<QZORPythonTaskManager> manager = [] {
        std::shared_ptr<QZORPythonTaskManager> created(new QZORPythonTaskManager);
        if (!created->python_)
            created.reset();
        return created;
    }();
    return manager;
}

QZORPythonTaskManager::QZORPythonTaskManager()
    : python_(QZORPython::instance())
    , taskManager_(QZORPythonModule::createInstance(QStringLiteral("zormodules.TaskManager"), QVariant()))
{}

QZORPythonTaskManager::~QZORPythonTaskManager() = default;

void QZORPythonTaskManager::spawn(QZORPythonModule *module, const QString &method, const QVariant &arguments,
                                  const QString &tag)
{
    const QVariantList call{method, arguments, tag};
    // Python receives the module's own object first and the list of method, arguments and tag
    // second. A reply of exactly one element carries the task id; a failed call gives an empty
    // list.
    const QVariantList reply = taskManager_->execute(QStringLiteral("enqueue"), module->pythonObject(), call).toList();
    if (reply.size() != 1)
        return;
    // The QPointer turns null when the module is deleted, so a result that arrives afterwards is
    // dropped instead of reaching a dead object.
    tasks_.insert(reply.first().toString(), QPointer<QZORPythonModule>(module));
    QTimer::singleShot(kPollMs, this, &QZORPythonTaskManager::pollQueueStatus);
}

void QZORPythonTaskManager::pollQueueStatus()
{
    serviceQueues();
    if (!tasks_.isEmpty())
        QTimer::singleShot(kPollMs, this, &QZORPythonTaskManager::pollQueueStatus);
}

void QZORPythonTaskManager::fireTimer()
{
    QTimer::singleShot(kPollMs, this, &QZORPythonTaskManager::pollQueueStatus);
}

void QZORPythonTaskManager::serviceQueues()
{
    const QVariantList completed =
        taskManager_->execute(QStringLiteral("completedResults"), nullptr, QVariant()).toList();
    // Every entry is delivered, however many one poll returns.
    for (const QVariant &entry : completed) {
        const QVariantList fields = entry.toList();
        QPointer<QZORPythonModule> module;
        // take looks the id up and forgets it in one step, before the checks below, so an entry
        // that is then skipped does not keep the polling alive. An unknown id yields a null
        // pointer.
        if (fields.size() >= 2)
            module = tasks_.take(fields.at(0).toString());
        // The four fields needed are id, result map, tag and status, in that order.
        if (fields.size() < 4 || !module)
            continue;
        const int status = fields.at(3).toInt();
        if (status != kTaskFinished && status != kTaskFailed)
            continue;
        QVariantMap result = fields.at(1).toMap();
        const QString tag = fields.at(2).toString();
        if (status == kTaskFailed) {
            // Five fields carry only a message, at index 4; eight or more also carry details,
            // number and parameters at 5 to 7.
            if (fields.size() == 5) {
                result.insert(QZORPythonModule::kTaskErrorMessage, fields.at(4).toString());
            } else if (fields.size() > 7) {
                result.insert(QZORPythonModule::kTaskErrorMessage, fields.at(4).toString());
                result.insert(QZORPythonModule::kTaskErrorDetails, fields.at(5).toString());
                result.insert(QZORPythonModule::kTaskErrorMessageNumber, fields.at(6).toInt());
                result.insert(QZORPythonModule::kTaskErrorMessageParameters, fields.at(7).toList());
            }
            if (fields.size() >= 5)
                module->recordError(fields.at(4).toString());
        }
        module->emitTaskResult(result, tag);
    }
}
