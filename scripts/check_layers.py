#!/usr/bin/env python3
"""Checks the plug-in's include order: no subsystem folder of quillonui/
includes a folder above it, so there is no include loop between folders,
and no two classes of the plug-in include each other (directly or round a
loop). Also checks that no header of host/ includes itself round a loop. Exits 1 and lists what it found.

The folders, lowest first:
  common -> settings -> QLPanel -> xml -> net -> panel, activity -> send, docopen, prefs -> document -> plugin
(the panel and the activity log use neither each other nor anything above;
send may use both. The document-open flow uses the panel; the document
responder runs it and uses the activity log.)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVEL = {
    "common": 0,
    "settings": 1,
    "QLPanel": 2,
    "xml": 3,
    "net": 4,
    "activity": 5,
    "panel": 5,
    "send": 6,
    "docopen": 6,
    "prefs": 6,
    "document": 7,
    "plugin": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def file_cycles(files, by_class):
    """Loops among the given files by their includes. With `by_class`, a
    class's header and source count as one node, so that two classes whose
    sources include each other's headers form a loop too."""
    graph = {}
    for f in files:
        rel = f.relative_to(ROOT).as_posix()
        graph[rel] = [i for i in includes(f) if (ROOT / i).exists()]
    # Headers and sources of one class count as one node: a loop through a
    # class's .cpp into another class and back is a loop of the classes.
    def node(p):
        return re.sub(r"\.(h|cpp)$", "", p) if by_class else p
    g = {}
    for f, incs in graph.items():
        g.setdefault(node(f), set()).update(node(i) for i in incs if node(i) != node(f))
    found, state, stack = [], {}, []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(g.get(n, ())):
            if state.get(m) == 1:
                found.append(stack[stack.index(m):] + [m])
            elif m not in state:
                visit(m)
        stack.pop()
        state[n] = 2

    for n in sorted(g):
        if n not in state:
            visit(n)
    return found


def main():
    problems = []
    plugin = ROOT / "quillonui"
    sources = [p for p in plugin.rglob("*") if p.suffix in (".h", ".cpp")]
    for f in sources:
        folder = f.relative_to(plugin).parts[0]
        if folder not in LEVEL:
            problems.append(f"{f.relative_to(ROOT)}: folder {folder} has no place in the order")
            continue
        for inc in includes(f):
            parts = inc.split("/")
            if parts[0] != "quillonui" or len(parts) < 3:
                continue
            target = parts[1]
            if target == folder:
                continue
            if target not in LEVEL or LEVEL[target] >= LEVEL[folder]:
                problems.append(f"{f.relative_to(ROOT)} ({folder}) includes {inc} ({target})")
    host = [p for p in (ROOT / "host").rglob("*") if p.suffix in (".h", ".cpp")]
    for loop in file_cycles(sources, True) + file_cycles(host, False):
        problems.append("include loop: " + " -> ".join(loop))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("no include loops; the plug-in's folders include only folders below them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
