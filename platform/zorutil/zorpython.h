#pragma once

// The embedded Python interpreter: one CPython per process, reached only through these
// interfaces so that no caller includes Python's headers. Values cross as text: an object is
// set from JSON text (or kept as a plain string when the text is no JSON) and gives back its
// JSON text (a string gives itself). Every engine text passed in or filled is UTF-8.

#include <zor/izorstring.h>
#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QLoggingCategory>
#include <QString>
#include <string>

// One reference to a Python object, made by the interpreter. Every operation takes the
// interpreter lock itself, so an object may be used or deleted on any thread.
// The category of every Python diagnostic, the interpreter's and the bridge's above it
// ("zor.python"). Usable from any thread.
ZORUTIL_EXPORT const QLoggingCategory &lcZorPython();

class ZORUTIL_EXPORT PythonObject
{
public:
    virtual ~PythonObject();
    PythonObject(const PythonObject &) = delete;
    PythonObject &operator=(const PythonObject &) = delete;

    // Calls the named method with two positional arguments (None for a null one). On
    // success *result is a new object; on failure the Python error stays pending for
    // IPythonInterpreter::reportError.
    virtual ZOR_Status callMethod(const std::string &name, PythonObject **result, PythonObject *first,
                                  PythonObject *second) = 0;

    // Holds no Python object at all.
    virtual bool isNull() const = 0;
    // Holds Python's None.
    virtual bool isNone() const = 0;

    // Takes the value of JSON text; text that is no JSON becomes a Python string.
    virtual bool setFromText(const IZORString &text, int flags) = 0;
    // A string gives itself, anything else its compact JSON text (its str() when it has no
    // JSON form).
    virtual bool getText(IZORString &text, int flags) const = 0;

protected:
    PythonObject();
};

class ZORUTIL_EXPORT IPythonInterpreter
{
public:
    virtual ~IPythonInterpreter();

    // 0 when the interpreter runs and has what the bridge needs.
    virtual ZOR_Status startupCheck() = 0;

    // Puts a folder on sys.path: unless already there when skipIfPresent, at the front when
    // atFront (so its packages win over installed ones), else at the end.
    virtual void addSearchFolder(const IZORString &folder, bool skipIfPresent, bool atFront) = 0;

    virtual ZOR_Status importModule(const IZORString &name) = 0;

    // Calls the function at a dotted path ("package.module.function"), importing what the
    // path needs. The arguments are PythonObject pointers ending at the first null one;
    // *result receives a new object on success.
    virtual ZOR_Status callFunction(const IZORString &path, PythonObject **result, ...) = 0;

    // Reports the pending Python error, if any, and clears it: logs its traceback once when
    // log, and keeps it as sys.last_value (read by zormodules.lastError) when keepAsLast.
    virtual void reportError(bool log, bool keepAsLast) = 0;

    // A new object holding None, or null.
    virtual PythonObject *newObject() = 0;
    // Gives the reference back and nulls the pointer.
    virtual void releaseObject(PythonObject **object) = 0;

    // The interpreter lock, re-entrant per thread: releaseLock returns it to its state
    // before the matching acquireLock.
    virtual int acquireLock() = 0;
    virtual void releaseLock(int state) = 0;

protected:
    IPythonInterpreter();
};

// Creates the process's interpreter (Debian's CPython, the installation's Python folder on
// sys.path, plus one folder per line of mappingFile when given). Returns 0 and sets
// interpreter on success. Creating a second one while one lives fails. Throws
// pkv::ex::PythonVersionError when the environment variable ZOR_PYTHON_VERSION asks for a
// language version ("3.11") other than the embedded one.
ZORUTIL_EXPORT ZOR_Status ZOR_createPythonInterpreter(const char *mappingFile, IPythonInterpreter *&interpreter);
ZORUTIL_EXPORT ZOR_Status ZOR_destroyPythonInterpreter(IPythonInterpreter *&interpreter);

// The installation's Python folder: "zorpython" beside the library file.
ZORUTIL_EXPORT QString ZOR_pythonPackagesFolder();
