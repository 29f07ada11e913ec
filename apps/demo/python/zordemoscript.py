"""The example host's runner of the code editor's script: the library's task manager calls run
on a Python thread of its own, and the host asks stop, synchronously on the GUI thread, to end
a script that runs too long.

run takes {"run": an id of the caller's choice, "script": the text, "variables": the names the
script finds set} and gives back {"Output": what the script printed, "Traceback": the traceback
of what it raised (empty when it raised nothing), "Failed": whether it raised, "Stopped":
whether stop ended it}. Printed text beyond OUTPUT_LIMIT characters is counted, not kept, so
that a script printing without end cannot fill the host's memory.
"""

import builtins
import io
import linecache
import threading
import traceback

try:
    import ctypes
except ImportError:  # an installation without ctypes runs scripts that cannot be stopped
    ctypes = None

OUTPUT_LIMIT = 256 * 1024
SCRIPT_NAME = "<script>"


class _Output:
    """What a script prints, up to the limit; the printing may come from any of its threads."""

    def __init__(self):
        self._lock = threading.Lock()
        self._text = io.StringIO()
        self._kept = 0
        self._dropped = 0

    def write(self, text):
        with self._lock:
            room = OUTPUT_LIMIT - self._kept
            if room > 0:
                self._text.write(text[:room])
                self._kept += min(room, len(text))
            self._dropped += max(0, len(text) - max(room, 0))

    def value(self):
        with self._lock:
            text = self._text.getvalue()
            if self._dropped:
                if not text.endswith("\n"):
                    text += "\n"
                text += "... %d more characters of output were not kept\n" % self._dropped
            return text


class ScriptRunner:
    def __init__(self, arguments=None):
        self._lock = threading.Lock()
        self._running = {}  # run id -> ident of the thread running it
        self._stopped = set()

    def run(self, arguments, unused=None):
        if not isinstance(arguments, dict) or not isinstance(arguments.get("script"), str):
            raise ValueError("run needs a map with the script's text under 'script'")
        runId = str(arguments.get("run", ""))
        script = arguments["script"]
        output = _Output()

        def scriptPrint(*values, sep=" ", end="\n", file=None, flush=False):
            if file is not None:
                builtins.print(*values, sep=sep, end=end, file=file, flush=flush)
                return
            sep = " " if sep is None else sep
            end = "\n" if end is None else end
            output.write(sep.join(str(v) for v in values) + end)

        namespace = {"__name__": "__main__", "__builtins__": builtins, "print": scriptPrint}
        namespace.update(arguments.get("variables") or {})
        # The traceback shows the script's own lines.
        linecache.cache[SCRIPT_NAME] = (len(script), None, script.splitlines(True), SCRIPT_NAME)
        with self._lock:
            if runId in self._stopped:  # stopped before it began
                self._stopped.discard(runId)
                return {"Output": "", "Traceback": "", "Failed": False, "Stopped": True}
            self._running[runId] = threading.get_ident()
        failure = ""
        try:
            try:
                exec(compile(script, SCRIPT_NAME, "exec"), namespace)
            finally:
                self._finish(runId)
        except SystemExit as error:
            if error.code not in (None, 0):  # sys.exit(0) ends a script as well as its last line
                failure = "".join(traceback.format_exception_only(type(error), error)) or "SystemExit\n"
        except BaseException as error:  # a stop's KeyboardInterrupt too
            # From the script's first frame on: this runner's frame is no part of it.
            frames = error.__traceback__.tb_next if error.__traceback__ else None
            failure = "".join(traceback.format_exception(type(error), error, frames))
        with self._lock:
            stopped = runId in self._stopped
            self._stopped.discard(runId)
        return {"Output": output.value(), "Traceback": failure, "Failed": bool(failure), "Stopped": stopped}

    def _finish(self, runId):
        with self._lock:
            ident = self._running.pop(runId, None)
            if ident is not None and runId in self._stopped and ctypes is not None:
                # A stop that came as the script ended must not hit this thread's next work.
                ctypes.pythonapi.PyThreadState_SetAsyncExc(ctypes.c_ulong(ident), None)

    def stop(self, runId, unused=None):
        """Raises KeyboardInterrupt in the script at its next Python instruction (a script blocked
        in a call meets it when the call returns); a run not yet begun does not begin. False when
        this installation cannot stop a running script."""
        runId = str(runId)
        with self._lock:
            ident = self._running.get(runId)
            if ident is None:
                self._stopped.add(runId)
                return True
            if ctypes is None:
                return False
            self._stopped.add(runId)
            ctypes.pythonapi.PyThreadState_SetAsyncExc(ctypes.c_ulong(ident), ctypes.py_object(KeyboardInterrupt))
            return True

def makeInstance(arguments=None):
    return ScriptRunner(arguments)
