#!/usr/bin/env python3
"""Fails when an include goes against the layer order written down in ARCHITECTURE.md.

The library's folders form layers, lowest first; a file includes only its own folder, folders
below it and the platform. The platform libraries never include the library and use only the
libraries below them. Item models stay free of QtWidgets, so widgets can sit above them; so do
the public headers of core/, which models include (core's sources and private headers may use
widgets: a host without them never sees those).
Usage: check_layers.py <source root> [<QtWidgets include dir>] | --self-test
"""
import os
import re
import sys
import tempfile

LAYERS = ["core", "commands", "models", "widgets", "editors", "services", "forms", "geometry",
          "featureinfo", "app"]
# Platform libraries in the order they may use each other; one not listed sits above all of
# these (it may use any of them, and none of them may use it).
PLATFORM = ["pkv", "zor", "zorutil", "qzorcore", "qzorlog", "qzorres", "plugvane", "uiparamdef", "uiparammodel"]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
SOURCE = re.compile(r"\.(h|hpp|cpp|c)$")
PRIVATE = re.compile(r"(_p\.h$|(^|/)private/)")


def platform_rank(lib):
    return PLATFORM.index(lib) if lib in PLATFORM else len(PLATFORM)


def public_header(rel):
    """True for a header that is installed: any .h/.hpp but a _p.h or one under a private/ folder."""
    rel = rel.replace(os.sep, "/")
    return rel.endswith((".h", ".hpp")) and not PRIVATE.search(rel)


def check(root, widget_headers=frozenset()):
    errors = []
    lib_root = os.path.join(root, "qzorext")
    platform_root = os.path.join(root, "platform")
    platform_libs = set(os.listdir(platform_root)) if os.path.isdir(platform_root) else set()
    for top, kind in ((lib_root, "library"), (platform_root, "platform")):
        for folder, _, files in os.walk(top):
            for name in files:
                if not SOURCE.search(name):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                owner = os.path.relpath(path, top).split(os.sep)[0]
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for number, line in enumerate(text.splitlines(), 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    first = target.split("/")[0] if "/" in target else None
                    where = f"{rel}:{number}: {target}"
                    if kind == "library":
                        if owner not in LAYERS:
                            continue
                        if first in LAYERS and LAYERS.index(first) > LAYERS.index(owner):
                            errors.append(f"{where}: {owner} may not include {first}, a higher layer")
                        widget_include = target.split("/")[-1] in widget_headers or first == "QtWidgets"
                        if owner == "models" and widget_include:
                            errors.append(f"{where}: models/ stays free of QtWidgets")
                        if owner == "core" and widget_include and public_header(rel):
                            errors.append(f"{where}: the public headers of core/ stay free of QtWidgets")
                    else:
                        if first in LAYERS:
                            errors.append(f"{where}: the platform never includes the library")
                        elif first in platform_libs and first != owner and platform_rank(first) >= platform_rank(owner):
                            errors.append(f"{where}: {owner} may not include {first}, which is not below it")
    return errors


def self_test():
    """A planted upward include must be found, and a downward one must not."""
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        write("qzorext/core/a.h", '#include "widgets/styles/b.h"\n')
        write("qzorext/widgets/styles/b.h", '#include "core/a.h"\n#include <zor/zor.h>\n')
        write("qzorext/models/m.h", "#include <QTreeView>\n#include <QStandardItemModel>\n")
        write("qzorext/models/n.cpp", "#include <QtWidgets/QWidget>\n")
        write("qzorext/core/d.h", "#include <QString>\n#include <QFileDialog>\n")
        write("qzorext/core/sub/e.h", "#include <QtWidgets/QWidget>\n")
        write("qzorext/core/d.cpp", "#include <QTreeView>\n")
        write("qzorext/core/d_p.h", "#include <QTreeView>\n")
        write("qzorext/core/private/f.h", "#include <QTreeView>\n")
        write("qzorext/widgets/w.h", "#include <QFileDialog>\n")
        write("platform/zor/zor.h", '#include "commands/qzorcommand.h"\n')
        write("platform/qzorcore/c.h", "#include <zor/zor.h>\n")
        write("platform/zor/geometry/g.h", "#include <qzorcore/c.h>\n")
        errors = check(root, frozenset({"QTreeView", "QFileDialog", "QWidget"}))
        expected = ["qzorext/core/a.h:1", "qzorext/models/m.h:1", "qzorext/models/n.cpp:1",
                    "qzorext/core/d.h:2", "qzorext/core/sub/e.h:1", "platform/zor/zor.h:1",
                    "platform/zor/geometry/g.h:1"]
        found = sorted(e.split(": ")[0] for e in errors)
        if found != sorted(expected):
            print("self-test failed; found:\n  " + "\n  ".join(errors))
            return 1
    print("self-test passed: planted upward includes and QtWidgets includes are refused")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1]
    widgets = frozenset(os.listdir(argv[2])) if len(argv) > 2 and os.path.isdir(argv[2]) else frozenset()
    errors = check(root, widgets)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} include(s) against the layer order (see ARCHITECTURE.md)")
        return 1
    print("every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
