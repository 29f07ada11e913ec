// Python's headers must come first. Qt's lower-case keywords are off (QT_NO_KEYWORDS), so its
// "slots" no longer clashes with a member name in them.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "zorpython.h"

#include <pkv/throwable.h>
#include <zor/zorstring.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdarg>
#include <dlfcn.h>
#include <mutex>

Q_LOGGING_CATEGORY(lcZorPython, "zor.python")

namespace {

// Takes the interpreter lock for one scope; re-entrant on the same thread.
class GilScope
{
public:
    GilScope() : state_(PyGILState_Ensure()) {}
    ~GilScope() { PyGILState_Release(state_); }
    GilScope(const GilScope &) = delete;
    GilScope &operator=(const GilScope &) = delete;

private:
    PyGILState_STATE state_;
};

// A new reference, given back at the end of its scope (the caller holds the lock).
class Ref
{
public:
    explicit Ref(PyObject *o = nullptr) : o_(o) {}
    ~Ref() { Py_XDECREF(o_); }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    PyObject *get() const { return o_; }
    PyObject *release()
    {
        PyObject *o = o_;
        o_ = nullptr;
        return o;
    }
    explicit operator bool() const { return o_ != nullptr; }

private:
    PyObject *o_;
};

// The Python functions the text conversions and error reports use, looked up once.
struct Helpers
{
    PyObject *loads = nullptr;
    PyObject *dumps = nullptr;
    PyObject *formatException = nullptr;
};
// Filled by loadHelpers and cleared by the interpreter's destructor, both under the interpreter
// lock. These are owned references and must be given back before Python is finalized.
Helpers g_helpers;

PyObject *newUnicode(const IZORString &text)
{
    // With "replace", bytes that are not valid UTF-8 become U+FFFD instead of raising an error.
    // The result is a new reference, or null with a Python error pending.
    return PyUnicode_DecodeUTF8(text.data(), Py_ssize_t(text.length()), "replace");
}

QByteArray utf8Of(const IZORString &text)
{
    return QByteArray(text.data(), int(text.length()));
}

// Fills text with the UTF-8 of a Python string.
bool fillText(PyObject *unicode, IZORString &text)
{
    Py_ssize_t size = 0;
    // The bytes belong to the Python string, so the pointer is good only while that string lives.
    // A string with a lone surrogate has no UTF-8 form and gives null.
    const char *data = PyUnicode_AsUTF8AndSize(unicode, &size);
    if (!data) {
        PyErr_Clear();
        return false;
    }
    text.set(data, ZOR_UInt32(size));
    return true;
}

QString toQString(PyObject *unicode)
{
    Py_ssize_t size = 0;
    const char *data = PyUnicode_AsUTF8AndSize(unicode, &size);
    if (!data) {
        PyErr_Clear();
        return QString();
    }
    return QString::fromUtf8(data, int(size));
}

class ObjectImpl final : public PythonObject
{
public:
    // Steals the reference.
    explicit ObjectImpl(PyObject *o) : o_(o) {}
    ~ObjectImpl() override
    {
        // An object may outlive a Python that was finalized. Then there is no lock to take and no
        // reference to give back, so the pointer is just dropped.
        if (o_ && Py_IsInitialized()) {
            GilScope gil;
            Py_DECREF(o_);
        }
    }

    // Gives a borrowed reference for use as a call argument. A null pointer and a wrapper that
    // holds nothing both become None, because a null would end the argument list of
    // PyObject_CallFunctionObjArgs early. The cast relies on the object being an ObjectImpl.
    static PyObject *argument(PythonObject *o)
    {
        auto *impl = static_cast<ObjectImpl *>(o);
        return impl && impl->o_ ? impl->o_ : Py_None;
    }

    // Both arguments are passed even when null, so the Python method must accept two. *result is
    // written only on success, and the new wrapper takes over the reference the call returned.
    ZOR_Status callMethod(const std::string &name, PythonObject **result, PythonObject *first,
                          PythonObject *second) override
    {
        GilScope gil;
        if (!o_) {
            PyErr_SetString(PyExc_ValueError, "method called on no object");
            return ZOR_FAILURE;
        }
        Ref method(PyObject_GetAttrString(o_, name.c_str()));
        if (!method)
            return ZOR_FAILURE;
        PyObject *r = PyObject_CallFunctionObjArgs(method.get(), argument(first), argument(second), nullptr);
        if (!r)
            return ZOR_FAILURE;
        *result = new ObjectImpl(r);
        return ZOR_SUCCESS;
    }

    bool isNull() const override { return o_ == nullptr; }
    bool isNone() const override { return o_ == Py_None; }

    // The text decides the type: 12 becomes an int, "12" in quotes a str, and abc, which is no
    // JSON, the str abc. The old value is given up only once the new one exists, so a failed call
    // leaves the object as it was.
    bool setFromText(const IZORString &text, int) override
    {
        GilScope gil;
        Ref source(newUnicode(text));
        if (!source)
            return false;
        PyObject *value = PyObject_CallOneArg(g_helpers.loads, source.get());
        if (!value) {
            // Not JSON: the text itself is the value.
            PyErr_Clear();
            value = source.release();
        }
        Py_XDECREF(o_);
        o_ = value;
        return true;
    }

    // Strings come out without JSON quotes, so the str 12 and the int 12 give the same text, and
    // setFromText would read both back as an int.
    bool getText(IZORString &text, int) const override
    {
        GilScope gil;
        if (!o_)
            return false;
        if (PyUnicode_Check(o_))
            return fillText(o_, text);
        Ref args(PyTuple_Pack(1, o_));
        Ref kwargs(Py_BuildValue("{s:O,s:(ss)}", "ensure_ascii", Py_False, "separators", ",", ":"));
        Ref json(args && kwargs ? PyObject_Call(g_helpers.dumps, args.get(), kwargs.get()) : nullptr);
        if (json)
            return fillText(json.get(), text);
        // json.dumps raises for a value such as a set; that error is dropped, and the set {1}
        // gives the text {1}.
        PyErr_Clear();
        Ref str(PyObject_Str(o_));
        if (!str) {
            PyErr_Clear();
            return false;
        }
        return fillText(str.get(), text);
    }

private:
    PyObject *o_;
};

// The object at a dotted path: the first part is imported, later parts are attributes, and a
// part that is no attribute of a package is imported as its submodule.
PyObject *resolvePath(const IZORString &path)
{
    // For os.path.join, os is imported, then path and join are read as attributes. The result is a
    // new reference, or null with the Python error pending.
    const QStringList parts = QString::fromUtf8(utf8Of(path)).split(QLatin1Char('.'));
    PyObject *obj = PyImport_ImportModule(parts.first().toUtf8().constData());
    for (int i = 1; obj && i < parts.size(); ++i) {
        PyObject *next = PyObject_GetAttrString(obj, parts.at(i).toUtf8().constData());
        // A package may not have loaded its submodules: when a has no attribute b, "a.b" is
        // imported by its full name, and PyImport_ImportModule returns a.b itself, not a. An error
        // of another kind ends the loop and stays pending.
        if (!next && PyModule_Check(obj) && PyErr_ExceptionMatches(PyExc_AttributeError)) {
            PyErr_Clear();
            next = PyImport_ImportModule(parts.mid(0, i + 1).join(QLatin1Char('.')).toUtf8().constData());
        }
        Py_DECREF(obj);
        obj = next;
    }
    return obj;
}

std::mutex g_creationMutex;
// Read and written with g_creationMutex held. It keeps two interpreters from sharing, and one of
// them from clearing, g_helpers.
bool g_alive = false;

class InterpreterImpl final : public IPythonInterpreter
{
public:
    explicit InterpreterImpl(bool owned) : owned_(owned) {}

    // The caller holds g_creationMutex.
    ~InterpreterImpl() override
    {
        // The helpers are given back first, while Python still runs. Finalizing takes the lock and
        // the thread states down with it, so the lock is released only where a host keeps Python
        // running.
        const PyGILState_STATE state = PyGILState_Ensure();
        Py_CLEAR(g_helpers.loads);
        Py_CLEAR(g_helpers.dumps);
        Py_CLEAR(g_helpers.formatException);
        if (owned_)
            Py_FinalizeEx();
        else
            PyGILState_Release(state);
        g_alive = false;
    }

    // Looks up the helpers; on failure the Python error stays pending.
    bool loadHelpers()
    {
        Ref json(PyImport_ImportModule("json"));
        Ref traceback(PyImport_ImportModule("traceback"));
        if (!json || !traceback)
            return false;
        g_helpers.loads = PyObject_GetAttrString(json.get(), "loads");
        g_helpers.dumps = PyObject_GetAttrString(json.get(), "dumps");
        g_helpers.formatException = PyObject_GetAttrString(traceback.get(), "format_exception");
        return g_helpers.loads && g_helpers.dumps && g_helpers.formatException;
    }

    // Reports a failed import itself, so the caller finds no Python error pending after
    // ZOR_FAILURE.
    ZOR_Status startupCheck() override
    {
        GilScope gil;
        Ref threading(PyImport_ImportModule("threading"));
        if (!threading || !g_helpers.loads || !g_helpers.dumps || !g_helpers.formatException) {
            reportError(true, false);
            return ZOR_FAILURE;
        }
        return ZOR_SUCCESS;
    }

    void addSearchFolder(const IZORString &folder, bool skipIfPresent, bool atFront) override
    {
        GilScope gil;
        PyObject *sysPath = PySys_GetObject("path"); // borrowed
        Ref entry(newUnicode(folder));
        if (!sysPath || !PyList_Check(sysPath) || !entry)
            return;
        // PySequence_Contains gives -1 on error, which counts as absent: the folder is still
        // added.
        if (skipIfPresent && PySequence_Contains(sysPath, entry.get()) == 1)
            return;
        if (atFront)
            PyList_Insert(sysPath, 0, entry.get());
        else
            PyList_Append(sysPath, entry.get());
        PyErr_Clear();
    }

    ZOR_Status importModule(const IZORString &name) override
    {
        GilScope gil;
        Ref module(PyImport_ImportModule(utf8Of(name).constData()));
        return module ? ZOR_SUCCESS : ZOR_FAILURE;
    }

    ZOR_Status callFunction(const IZORString &path, PythonObject **result, ...) override
    {
        GilScope gil;
        Ref args(PyList_New(0));
        va_list ap;
        va_start(ap, result);
        // A null pointer ends the arguments, so a None among them is passed as an object that
        // holds None, as newObject makes. The list takes its own references, and va_end runs
        // before the first return.
        while (PythonObject *arg = va_arg(ap, PythonObject *))
            PyList_Append(args.get(), ObjectImpl::argument(arg));
        va_end(ap);
        Ref function(resolvePath(path));
        if (!function)
            return ZOR_FAILURE;
        Ref tuple(PyList_AsTuple(args.get()));
        PyObject *r = tuple ? PyObject_CallObject(function.get(), tuple.get()) : nullptr;
        if (!r)
            return ZOR_FAILURE;
        *result = new ObjectImpl(r);
        return ZOR_SUCCESS;
    }

    void reportError(bool log, bool keepAsLast) override
    {
        GilScope gil;
        if (!PyErr_Occurred())
            return;
        PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
        // PyErr_Fetch clears the error and hands over its references; value and traceback may be
        // null. The traceback comes apart from the exception and is attached to it, so that a
        // reader of sys.last_value finds it there.
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        if (traceback && value)
            PyException_SetTraceback(value, traceback);
        if (log) {
            QString text;
            Ref lines(PyObject_CallFunctionObjArgs(g_helpers.formatException, type, value ? value : Py_None,
                                                   traceback ? traceback : Py_None, nullptr));
            Ref empty(PyUnicode_FromString(""));
            Ref joined(lines && empty ? PyUnicode_Join(empty.get(), lines.get()) : nullptr);
            if (joined) {
                text = toQString(joined.get());
            } else {
                // The traceback could not be formatted, for instance because loadHelpers failed
                // before it found format_exception. This second error is dropped and str(value) is
                // logged instead.
                PyErr_Clear();
                Ref str(value ? PyObject_Str(value) : nullptr);
                text = str ? toQString(str.get()) : QStringLiteral("unknown Python error");
                PyErr_Clear();
            }
            qCWarning(lcZorPython).noquote() << text.trimmed();
        }
        if (keepAsLast) {
            // PySys_SetObject takes references of its own, so the fetched ones are still given
            // back below.
            PySys_SetObject("last_type", type);
            PySys_SetObject("last_value", value ? value : Py_None);
            PySys_SetObject("last_traceback", traceback ? traceback : Py_None);
        }
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
    }

    PythonObject *newObject() override
    {
        GilScope gil;
        // ObjectImpl steals a reference, and Py_None is only borrowed here.
        Py_INCREF(Py_None);
        return new ObjectImpl(Py_None);
    }

    void releaseObject(PythonObject **object) override
    {
        if (!object)
            return;
        delete *object;
        *object = nullptr;
    }

    // A failed call leaves its error in the state Python keeps for that thread. A thread that
    // Python first met through this API loses that state at its outermost release, so it must hold
    // this lock from the failing call until reportError has run.
    int acquireLock() override { return int(PyGILState_Ensure()); }
    void releaseLock(int state) override { PyGILState_Release(PyGILState_STATE(state)); }

private:
    bool owned_;
};

// The requested language version, "major.minor", when the environment names one.
QString requestedVersion()
{
    // A blank value counts as not set. The text is compared whole with embeddedVersion, so
    // "3.11.2" does not match "3.11" and creation throws.
    return qEnvironmentVariable("ZOR_PYTHON_VERSION").trimmed();
}

QString embeddedVersion()
{
    return QStringLiteral("%1.%2").arg(PY_MAJOR_VERSION).arg(PY_MINOR_VERSION);
}

// A missing or unreadable file gives an empty list and does not stop the creation. Each line that
// is not blank is taken as a folder, with no comment syntax.
QStringList mappedFolders(const char *mappingFile)
{
    QStringList folders;
    if (!mappingFile)
        return folders;
    QFile file(QString::fromLocal8Bit(mappingFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return folders;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty())
            folders << line;
    }
    return folders;
}

bool initialise()
{
    PyConfig config;
    // Isolated: the environment of another Python on this machine (PYTHONPATH, PYTHONHOME,
    // its user site) must not reach the embedded one.
    PyConfig_InitIsolatedConfig(&config);
    config.install_signal_handlers = 0;
    config.write_bytecode = 0;
    config.parse_argv = 0;
    // Each step runs only when the one before succeeded, so status keeps the first error. After a
    // successful start the calling thread holds the interpreter lock.
    PyStatus status = PyConfig_SetBytesString(&config, &config.program_name, ZOR_PYTHON_PREFIX "/bin/python3");
    if (!PyStatus_Exception(status))
        status = PyConfig_SetBytesString(&config, &config.home, ZOR_PYTHON_PREFIX);
    if (!PyStatus_Exception(status))
        status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) {
        qCWarning(lcZorPython) << "Python failed to start:" << (status.err_msg ? status.err_msg : "");
        return false;
    }
    return true;
}

} // namespace

PythonObject::PythonObject() = default;
PythonObject::~PythonObject() = default;
IPythonInterpreter::IPythonInterpreter() = default;
IPythonInterpreter::~IPythonInterpreter() = default;

QString ZOR_pythonPackagesFolder()
{
    Dl_info info;
    // dladdr finds the file that holds this very function, so the folder follows the library and
    // not the program that loaded it.
    if (!dladdr(reinterpret_cast<void *>(&ZOR_pythonPackagesFolder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/" ZOR_PYTHON_FOLDER);
}

ZOR_Status ZOR_createPythonInterpreter(const char *mappingFile, IPythonInterpreter *&interpreter)
{
    interpreter = nullptr;
    const QString requested = requestedVersion();
    if (!requested.isEmpty() && requested != embeddedVersion())
        throw pkv::ex::PythonVersionError(QStringLiteral("Python %1 was requested, but the embedded Python is %2")
                                              .arg(requested, embeddedVersion())
                                              .toStdString());

    std::lock_guard<std::mutex> guard(g_creationMutex);
    if (g_alive)
        return ZOR_FAILURE;
    // A host that runs Python already keeps it; otherwise this interpreter starts and ends it.
    const bool owned = !Py_IsInitialized();
    if (owned && !initialise())
        return ZOR_FAILURE;
    auto *impl = new InterpreterImpl(owned);
    g_alive = true;
    bool loaded = false;
    // initialise left this thread holding the lock, so the helpers are loaded without a GilScope.
    // Without PyEval_SaveThread, the first GilScope on another thread would wait forever. With a
    // host's Python this thread may not hold the lock, hence the scope in the other branch.
    if (owned) {
        loaded = impl->loadHelpers();
        if (!loaded)
            impl->reportError(true, false);
        // Let other threads in: every later use takes the lock through the GIL state API.
        PyEval_SaveThread();
    } else {
        GilScope gil;
        loaded = impl->loadHelpers();
        if (!loaded)
            impl->reportError(true, false);
    }
    // The destructor takes the lock itself, finalizes a Python started here and resets g_alive, so
    // a later creation can try again.
    if (!loaded) {
        delete impl;
        return ZOR_FAILURE;
    }

    // This folder goes to the front of sys.path; the mapped ones follow at the end, in the order
    // of their lines.
    impl->addSearchFolder(ZORString(ZOR_pythonPackagesFolder().toUtf8()), true, true);
    for (const QString &folder : mappedFolders(mappingFile))
        impl->addSearchFolder(ZORString(folder.toUtf8()), true, false);
    interpreter = impl;
    return ZOR_SUCCESS;
}

ZOR_Status ZOR_destroyPythonInterpreter(IPythonInterpreter *&interpreter)
{
    if (!interpreter)
        return ZOR_FAILURE;
    // The destructor changes g_helpers and g_alive, so the mutex is held across the delete and a
    // creation on another thread waits until it is done.
    std::lock_guard<std::mutex> guard(g_creationMutex);
    delete interpreter;
    interpreter = nullptr;
    return ZOR_SUCCESS;
}
