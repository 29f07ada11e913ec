/*
 * Owns the embedded Python interpreter and passes values to and from it as text. variantToJson
 * turns a QVariant into a Python object, the call methods run a function or method with such
 * objects, and wrapPythonObject puts a result into a Handle whose deleter gives the reference
 * back. Calls nest, with the lock taken again inside a scope that already holds it, so the
 * interpreter's lock has to allow re-entry on one thread. The shared holder owns the interpreter
 * and handles refer to it weakly, so a handle may outlive it.
 */
#include "core/python/qzorpython.h"

#include "core/python/qzorpython_p.h"

#include <pkv/throwable.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>
#include <zorutil/zorpython.h>

#include <QJsonDocument>

namespace {

// Values cross as UTF-8; names and folders in the core library's default encoding.
QZORString valueText(const QString &text)
{
    return QZORString(text, QZORString::utf8Codec());
}

// Holds the interpreter lock for one scope; takes none without an interpreter.
class InterpreterLock
{
public:
    // The answer of acquireLock is kept for releaseLock, so each nested scope hands back the state
    // it was given.
    explicit InterpreterLock(IPythonInterpreter *interpreter)
        : interpreter_(interpreter)
        , state_(interpreter ? interpreter->acquireLock() : 0)
    {}
    ~InterpreterLock()
    {
        if (interpreter_)
            interpreter_->releaseLock(state_);
    }
    InterpreterLock(const InterpreterLock &) = delete;
    InterpreterLock &operator=(const InterpreterLock &) = delete;

private:
    IPythonInterpreter *interpreter_;
    int state_;
};

// The version error goes to the session's log as it is, at the level of fatal messages.
void logVersionError(IZORLogFile *log, const char *text)
{
    if (log)
        log->logMessageString(text, ZOR_FATAL);
    else
        qCCritical(lcZorPython, "%s", text);
}

PythonObject *objectOf(const QZORPython::Handle &handle)
{
    return handle ? handle->object() : nullptr;
}

} // namespace

// The handle's deleter: the reference goes back to a living interpreter under its lock; once
// the interpreter is gone there is nothing to give it back to.
struct PyObjectRelease
{
    void operator()(QZORPython::PyObject *handle) const
    {
        // The strong pointer keeps the interpreter from being destroyed during the release. The
        // lock sits in the inner block so that it is let go before this pointer, which may be the
        // last one.
        if (std::shared_ptr<QZORPython> holder = handle->holder_.lock()) {
            if (holder->interpreter_) {
                InterpreterLock lock(holder->interpreter_);
                holder->interpreter_->releaseObject(&handle->object_);
            }
            handle->object_ = nullptr;
        }
        delete handle;
    }
};

QZORPython::PyObject::PyObject(std::weak_ptr<QZORPython> holder, PythonObject *object)
    : holder_(std::move(holder))
    , object_(object)
{}

QZORPython::QZORPython() = default;
QZORPython::~QZORPython() = default;

std::shared_ptr<QZORPython> QZORPython::create()
{
    // The interpreter is destroyed when the last strong pointer goes; by then the weak pointers in
    // the handles no longer lock, so their deleters leave it alone.
    std::shared_ptr<QZORPython> holder(new QZORPython, [](QZORPython *p) {
        if (p->interpreter_)
            ZOR_destroyPythonInterpreter(p->interpreter_);
        delete p;
    });
    IZORSession *session = QZORGetSession();
    IZORLogFile *log = session ? session->logFile() : nullptr;
    IPythonInterpreter *interpreter = nullptr;
    try {
        if (ZOR_createPythonInterpreter(nullptr, interpreter) != 0 || !interpreter)
            return nullptr;
    } catch (const pkv::ex::PythonVersionError &error) {
        logVersionError(log, error.what());
        return nullptr;
    }
    if (interpreter->startupCheck() != 0) {
        // The holder has not been given the interpreter yet, so its deleter will not destroy it
        // and this path must.
        ZOR_destroyPythonInterpreter(interpreter);
        return nullptr;
    }
    holder->interpreter_ = interpreter;
    return holder;
}

std::shared_ptr<QZORPython> QZORPython::instance()
{
    // Concurrent first callers wait here; a failed creation leaves an empty pointer for good.
    static const std::shared_ptr<QZORPython> holder = create();
    return holder;
}

void QZORPython::addPath(const QString &folder, bool flag)
{
    if (interpreter_)
        interpreter_->addSearchFolder(QZORString(folder), true, flag);
}

QZORPython::Handle wrapPythonObject(std::weak_ptr<QZORPython> holder, PythonObject *object)
{
    if (object && !object->isNull() && !object->isNone())
        return QZORPython::Handle(new QZORPython::PyObject(std::move(holder), object), PyObjectRelease());
    if (std::shared_ptr<QZORPython> strong = holder.lock()) {
        if (strong->interpreter_) {
            InterpreterLock lock(strong->interpreter_);
            strong->interpreter_->releaseObject(&object);
        }
    }
    return nullptr;
}

QZORPython::Handle QZORPython::variantToJson(const QVariant &value)
{
    InterpreterLock lock(interpreter_);
    if (!interpreter_ || value.isNull())
        return nullptr;
    QString text;
    // Maps and lists become compact JSON; a plain value gives a null document and goes over as its
    // bare text. A map with a = 1 is sent as {"a":1}, the string abc as abc without quotes.
    const QJsonDocument document = QJsonDocument::fromVariant(value);
    if (!document.isNull())
        text = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    else
        text = value.toString();
    PythonObject *object = interpreter_->newObject();
    if (object && !object->setFromText(valueText(text), 0))
        interpreter_->releaseObject(&object);
    return wrapPythonObject(instance(), object);
}

QString QZORPython::pythonObjectToString(const Handle &object)
{
    InterpreterLock lock(interpreter_);
    if (!object || !object->object())
        return QString();
    QZORString text(QZORString::utf8Codec());
    if (!object->object()->getText(text, 0))
        return QString();
    return text.toQString();
}

QZORPython::Handle QZORPython::callPythonFunction(const QString &path, const Handle &first, const Handle &second)
{
    InterpreterLock lock(interpreter_);
    if (!interpreter_)
        return nullptr;
    PythonObject *result = nullptr;
    // An empty handle goes over as a null pointer. A failed call is reported first, and a result
    // that is null or None then ends as an empty handle.
    if (interpreter_->callFunction(QZORString(path), &result, objectOf(first), objectOf(second), nullptr) != 0)
        interpreter_->reportError(true, true);
    return wrapPythonObject(instance(), result);
}

QZORPython::Handle QZORPython::callModuleFunction(const QString &module, const QString &function, const Handle &first,
                                                  const Handle &second)
{
    InterpreterLock lock(interpreter_);
    if (!interpreter_)
        return nullptr;
    if (interpreter_->importModule(QZORString(module)) != 0) {
        interpreter_->reportError(true, true);
        return nullptr;
    }
    // One arg call fills in both names: zormodules and makeInstance give zormodules.makeInstance,
    // and a percent sign in the module name is not taken for a place marker.
    return callPythonFunction(QStringLiteral("%1.%2").arg(module, function), first, second);
}

QZORPython::Handle QZORPython::callModuleFunction(const QString &module, const QString &function, const QVariant &first,
                                                  const QVariant &second)
{
    // Held from the first conversion to the end of the call, so no other thread gets the
    // interpreter lock between the steps. The handles are declared after it and are therefore
    // released before it.
    InterpreterLock lock(interpreter_);
    const Handle firstObject = variantToJson(first);
    const Handle secondObject = variantToJson(second);
    return callModuleFunction(module, function, firstObject, secondObject);
}

QVariant QZORPython::callPythonMethod(const Handle &object, const QString &method, const Handle &first,
                                      const QVariant &second)
{
    InterpreterLock lock(interpreter_);
    if (!object || !interpreter_)
        return QVariant();
    const Handle secondObject = variantToJson(second);
    PythonObject *result = nullptr;
    if (object->object()->callMethod(method.toStdString(), &result, objectOf(first), objectOf(secondObject)) != 0) {
        interpreter_->reportError(true, true);
        return QVariant();
    }
    // The wrapped result is a temporary, released once its text has been copied. Decoding works
    // for a JSON object or array: [1,2] gives a list, while the text 42 does not decode and comes
    // back as the string 42. A None result gives a null string in a valid QVariant, which sets it
    // apart from the failure above.
    const QString text = pythonObjectToString(wrapPythonObject(instance(), result));
    const QVariant decoded = QJsonDocument::fromJson(text.toUtf8()).toVariant();
    if (decoded.isNull())
        return QVariant(text);
    return decoded;
}

QVariant QZORPython::callPythonMethod(const Handle &object, const QString &method, const QVariant &first,
                                      const QVariant &second)
{
    InterpreterLock lock(interpreter_);
    if (!object)
        return QVariant();
    return callPythonMethod(object, method, variantToJson(first), second);
}
