#!/usr/bin/env python3
"""Checks the layers on the built objects, by the symbols each one uses, and
exits 1 with what it found. Includes show only what a file names: a
function declared in a low folder and defined in a high one, or a table in
a low folder that names what high folders define, passes the include check
(scripts/check_layers.py) and is found here.

Each object belongs to a unit: the plug-in's objects to their folder
(quillonui/common, ..., quillonui/plugin), every other library's objects to
their component. A unit may use the symbols of the units below it
(MAY_USE); a symbol it uses that is defined only in a unit it may not use is
a problem. Symbols that no object of the tree defines (the system's, the
libraries') and symbols also defined in a unit it may use (inline functions
and template instances, which every user emits) do not count.

The units and what each may use:
  quillonui/<folder>  the plug-in's folders below it (check_layers.LEVEL) and host/sdk;
                      store/ (the store implementation) never: the plug-in
                      sees only the headers of store/api, which have no objects
  host/sdk            nothing else: the SDK is the bottom, host/app implements it
  host/app            host/sdk
  store               host/sdk
  qlhost              host/app, host/sdk, store; never the plug-in, which it
                      loads at run time

Usage: check_link_layers.py [--nm NM] UNIT=LIST...
  UNIT is quillonui, host/sdk, host/app, store or qlhost; LIST is a file
  with one object file a line (CMake writes them for ctest: house_link_layers).
  The plug-in's objects are found in their folder by the path after
  "quillonui_objects.dir/".
"""
import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_layers import LEVEL  # noqa: E402

COMPONENT_MAY_USE = {
    "host/sdk": set(),
    "host/app": {"host/sdk"},
    "store": {"host/sdk"},
    "qlhost": {"host/app", "host/sdk", "store"},
}
PLUGIN_OBJECTS = "quillonui_objects.dir/"
# nm's symbol types: upper case is a global definition ("u" a unique global
# one); "U" is a reference, "w" and "v" a weak one.
DEFINED = set("ABCDGRSTVWiu")
USED = set("Uwv")


def may_use(unit, other):
    if unit == other:
        return True
    if unit.startswith("quillonui/"):
        if other == "host/sdk":
            return True
        if other.startswith("quillonui/"):
            return LEVEL[other.split("/")[1]] < LEVEL[unit.split("/")[1]]
        return False
    return other in COMPONENT_MAY_USE[unit]


def unit_of(component, obj):
    if component != "quillonui":
        return component
    text = os.path.normpath(obj.as_posix())  # CMake may write "quillonui_objects.dir/./common/..."
    at = text.find(PLUGIN_OBJECTS)
    folder = text[at + len(PLUGIN_OBJECTS):].split("/")[0] if at >= 0 else ""
    if folder not in LEVEL:
        raise SystemExit(f"{obj}: not an object of a folder of the plug-in's order")
    return "quillonui/" + folder


def symbols(nm, objects):
    """{object: (defined, used)} from nm over the objects, in batches."""
    table = {str(o): (set(), set()) for o in objects}
    names = [str(o) for o in objects]
    for start in range(0, len(names), 200):
        batch = names[start:start + 200]
        out = subprocess.run([nm, "-A", "-P", "-g"] + batch, check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            # "FILE: NAME TYPE [VALUE SIZE]"
            head, _, rest = line.partition(": ")
            fields = rest.split()
            if head not in table or len(fields) < 2:
                continue
            name, kind = fields[0], fields[1]
            if kind in DEFINED:
                table[head][0].add(name)
            elif kind in USED:
                table[head][1].add(name)
    return table


def demangle(nm_names):
    out = subprocess.run(["c++filt"], input="\n".join(nm_names), capture_output=True, text=True)
    lines = out.stdout.splitlines() if out.returncode == 0 else []
    return lines if len(lines) == len(nm_names) else list(nm_names)


def check(nm, lists):
    objects = {}  # object path -> unit
    for component, listing in lists:
        for line in pathlib.Path(listing).read_text().splitlines():
            if line.strip():
                obj = pathlib.Path(line.strip())
                objects[str(obj)] = unit_of(component, obj)
    table = symbols(nm, list(objects))
    definers = {}  # symbol -> units that define it
    for obj, (defined, _) in table.items():
        for name in defined:
            definers.setdefault(name, set()).add(objects[obj])
    found = []  # (unit, object, symbol, units defining it)
    for obj, (_, used) in sorted(table.items()):
        unit = objects[obj]
        for name in sorted(used):
            where = definers.get(name)
            if where and not any(may_use(unit, other) for other in where):
                found.append((unit, obj, name, sorted(where)))
    readable = demangle([name for _, _, name, _ in found])
    return [f"{obj} ({unit}) uses {text}, defined only in {', '.join(where)}"
            for (unit, obj, _, where), text in zip(found, readable)]


def main(argv):
    nm = "nm"
    lists = []
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--nm" and args:
            nm = args.pop(0)
        elif "=" in a and a.split("=", 1)[0] in ("quillonui", *COMPONENT_MAY_USE):
            lists.append(tuple(a.split("=", 1)))
        else:
            print(__doc__.split("Usage:")[1], file=sys.stderr)
            return 2
    if not lists:
        print("no objects given", file=sys.stderr)
        return 2
    problems = check(nm, lists)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} uses of symbols of a unit above")
        return 1
    print("every object uses only symbols of its own unit, of the units below it and from outside the tree")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
