#!/usr/bin/env python3
"""Writes coordsys.db, the catalogue of the coordinate systems defined in coordsys.zor.

One line per system: name|description|group|datum|ellipsoid|projection|units, the ellipsoid
taken from the datum (datums.zor) when the system names one. A system with an EPSG code comes
first under the name "EPSG:<code>" (description followed by " [<name>]"), then under its own name
(description followed by " [EPSG #<code>]"). Systems without a name, the two non-earth systems and
the group LEGACY are left out, as the catalogue reader leaves them out of definition files.
Usage: makecoordsysdb.py [--check]   (--check: fail when coordsys.db is not what this writes)
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COMMENT = re.compile(r"#.*$")
CONTINUATION = re.compile(r"\s*\\$")


def definitions(path):
    """The definitions of a file, each a dict of its keys (a later key wins)."""
    result = []
    pending = []
    with open(path, encoding="utf-8") as handle:
        for raw in handle:
            line = COMMENT.sub("", raw.rstrip("\n")).strip()
            if not line:
                continue
            if line.endswith("\\"):
                pending.append(CONTINUATION.sub("", line))
                continue
            pending.append(line)
            fields = {}
            for part in pending:
                if " " not in part:
                    continue
                key, value = part.split(" ", 1)
                value = value.strip()
                if len(value) >= 2 and value[0] == value[-1] == '"':
                    value = value[1:-1]
                fields[key] = value
            result.append(fields)
            pending = []
    return result


def records():
    ellipsoid_of = {d.get("DATUM_DEF", ""): d.get("ELLIPSOID", "")
                    for d in definitions(os.path.join(HERE, "datums.zor"))}
    lines = []
    for d in definitions(os.path.join(HERE, "coordsys.zor")):
        name = d.get("COORDINATE_SYSTEM_DEF", "")
        group = d.get("GROUP", "")
        if not name or name in ("NonEarth_Feet", "NonEarth_Meter") or group == "LEGACY":
            continue
        datum = d.get("DT_NAME", "")
        ellipsoid = d.get("ELLIPSOID", "") or ellipsoid_of.get(datum, "")
        rest = [group, datum, ellipsoid, d.get("PROJ", ""), d.get("UNIT", "")]
        description = d.get("DESC_NM", "")
        epsg = d.get("EPSG", "")
        if epsg:
            lines.append("|".join(["EPSG:" + epsg, description + " [" + name + "]"] + rest))
            description += " [EPSG #" + epsg + "]"
        lines.append("|".join([name, description] + rest))
    return "".join(line + "\n" for line in lines)


def main():
    target = os.path.join(HERE, "coordsys.db")
    text = records()
    if sys.argv[1:] == ["--check"]:
        with open(target, encoding="utf-8") as handle:
            if handle.read() != text:
                sys.exit("coordsys.db does not match the definitions: run makecoordsysdb.py")
        return
    with open(target, "w", encoding="utf-8") as handle:
        handle.write(text)


if __name__ == "__main__":
    main()
