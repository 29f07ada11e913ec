#pragma once

#include "qzorext_export.h"

#include <QString>
#include <QVariant>

#include <memory>

class IPythonInterpreter;
class PythonObject;

// The process's embedded Python interpreter: made on first use, never tried again after a
// failure. Values cross as JSON text in both directions; every call runs synchronously on the
// caller's thread under the interpreter lock.
class QZOREXT_EXPORT QZORPython
{
public:
    // One reference to a Python object, given back under the interpreter lock when the last
    // shared pointer goes; one that outlives the interpreter frees only itself. Only
    // wrapPythonObject makes one, inside the shared pointer whose deleter gives the reference
    // back: a handle made or destroyed any other way would keep its reference for good.
    class QZOREXT_EXPORT PyObject
    {
    public:
        PyObject(const PyObject &) = delete;
        PyObject &operator=(const PyObject &) = delete;

        PythonObject *object() const { return object_; }

    private:
        friend struct PyObjectRelease;
        friend std::shared_ptr<PyObject> wrapPythonObject(std::weak_ptr<QZORPython> holder, PythonObject *object);
        PyObject(std::weak_ptr<QZORPython> holder, PythonObject *object);
        ~PyObject() = default;

        std::weak_ptr<QZORPython> holder_;
        PythonObject *object_;
    };
    using Handle = std::shared_ptr<PyObject>;

    ~QZORPython();
    QZORPython(const QZORPython &) = delete;
    QZORPython &operator=(const QZORPython &) = delete;

    // The process's interpreter holder, or an empty pointer when there is no usable interpreter.
    static std::shared_ptr<QZORPython> instance();

    // Puts a folder on the interpreter's search path: at the front when flag is set.
    void addPath(const QString &folder, bool flag);

    Handle variantToJson(const QVariant &value);
    QString pythonObjectToString(const Handle &object);
    Handle callPythonFunction(const QString &path, const Handle &first, const Handle &second);
    Handle callModuleFunction(const QString &module, const QString &function, const Handle &first,
                              const Handle &second);
    Handle callModuleFunction(const QString &module, const QString &function, const QVariant &first,
                              const QVariant &second);
    // A JSON object comes back as a QVariantMap, an array as a QVariantList, anything else as
    // its text in a QString (a null one when there was no result); a failed call gives an
    // invalid QVariant.
    QVariant callPythonMethod(const Handle &object, const QString &method, const Handle &first, const QVariant &second);
    QVariant callPythonMethod(const Handle &object, const QString &method, const QVariant &first,
                              const QVariant &second);

private:
    friend struct PyObjectRelease;
    friend Handle wrapPythonObject(std::weak_ptr<QZORPython> holder, PythonObject *object);
    QZORPython();
    static std::shared_ptr<QZORPython> create();

    IPythonInterpreter *interpreter_ = nullptr;
};
