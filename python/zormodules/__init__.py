"""Instances of the installation's Python modules for the library, and the task manager that
runs their methods on Python threads.

Arguments arrive already decoded from JSON text (or as plain strings, or None); results go back
as JSON text, so methods take and return JSON-like values.
"""

import importlib
import sys
import threading
import traceback
import uuid

__all__ = ["makeInstance", "lastError", "TaskManager"]

TASK_FINISHED = 2
TASK_FAILED = 3


def _keepAsLast(error):
    # The same place the interpreter keeps an error it reports, so lastError reads one record.
    sys.last_type = type(error)
    sys.last_value = error
    sys.last_traceback = error.__traceback__


def _describe(error):
    return "%s: %s" % (type(error).__name__, error)


def _resolve(name):
    """The object a dotted name denotes: the longest importable module, then its attributes."""
    parts = name.split(".")
    for cut in range(len(parts), 0, -1):
        try:
            obj = importlib.import_module(".".join(parts[:cut]))
        except ModuleNotFoundError as error:
            if error.name is None or not ".".join(parts[:cut]).startswith(error.name):
                raise
            if cut == 1:
                raise
            continue
        for attribute in parts[cut:]:
            obj = getattr(obj, attribute)
        return obj


def makeInstance(name, arguments=None):
    """An instance of the named module: a module's own makeInstance(arguments), or a class or
    factory called with the arguments (with none when they are None). None on failure, with
    the reason kept for lastError."""
    try:
        if not isinstance(name, str) or not name:
            raise ValueError("no module name given")
        target = _resolve(name)
        if isinstance(target, type(sys)):
            factory = getattr(target, "makeInstance", None)
            if factory is None:
                raise AttributeError("module %r has no makeInstance" % name)
            instance = factory(arguments)
        elif callable(target):
            instance = target() if arguments is None else target(arguments)
        else:
            raise TypeError("%r is neither a module nor a class" % name)
        if instance is None:
            raise RuntimeError("module %r made no instance" % name)
        return instance
    except Exception as error:
        _keepAsLast(error)
        return None


def lastError(first=None, second=None):
    """The text of the last failure: of makeInstance, or of a call the interpreter reported."""
    error = getattr(sys, "last_value", None)
    return _describe(error) if error is not None else None


class TaskManager:
    """Runs queued method calls, each on its own Python thread, and hands back the finished
    ones on request. Every finished task is handed back exactly once. A failing method may give
    its exception a messageNumber and a list of messageParameters; they travel with the error."""

    def __init__(self, arguments=None):
        self._lock = threading.Lock()
        self._completed = []

    def enqueue(self, instance, call, unused=None):
        """call is [method name, arguments, tag]; returns [task id]."""
        method, arguments, tag = call
        taskId = uuid.uuid4().hex
        worker = threading.Thread(target=self._run, args=(taskId, instance, method, arguments, tag),
                                  name="zortask-" + taskId[:8], daemon=True)
        worker.start()
        return [taskId]

    def _run(self, taskId, instance, method, arguments, tag):
        try:
            if instance is None:
                raise RuntimeError("the module has no instance to run %r on" % method)
            result = getattr(instance, method)(arguments, None)
            if result is None:
                result = {}
            elif not isinstance(result, dict):
                result = {"Result": result}
            entry = [taskId, result, tag, TASK_FINISHED]
        except Exception as error:
            details = "".join(traceback.format_exception(type(error), error, error.__traceback__))
            number = getattr(error, "messageNumber", 0)
            parameters = list(getattr(error, "messageParameters", []))
            entry = [taskId, {}, tag, TASK_FAILED, _describe(error), details, number, parameters]
        with self._lock:
            self._completed.append(entry)

    def completedResults(self, first=None, second=None):
        with self._lock:
            finished, self._completed = self._completed, []
        return finished
