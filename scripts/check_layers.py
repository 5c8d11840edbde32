#!/usr/bin/env python3
"""Checks the layers by their includes and exits 1 with what it found:

- the plug-in's include order: no subsystem folder of quillonui/ includes a
  folder above it, so there is no include loop between folders;
- the components: the plug-in includes only host/sdk, store/api and itself;
  host/ and store/ never include the plug-in; store/api includes only
  host/sdk and itself;
- no two classes include each other (directly or round a loop) in the
  plug-in, in host/ or in store/: a class's header and source count as one
  node, so a loop through a source counts too. ALLOWED_LOOPS lists the loops
  that are right as they are, each with its reason;
- the plug-in headers the headless host (qlhost/) may include (QLHOST_MAY_INCLUDE):
  qlhost loads the plug-in at run time and links none of its code, so it may
  include only what needs none: the plug-in's IDs, the interface the
  plug-in answers on the session boss for the host (IQLDiagnostics) and the
  two values that interface hands over (an upload's outcome, an outbox
  retry's answer). Each of
  them must be a header alone (no source beside it) that includes nothing of
  the plug-in but the others of the list.

Run by ctest (house_layers).

The folders, lowest first:
  common -> settings -> QLPanel -> xml -> net -> panel, activity, outbox -> send, docopen, prefs -> document -> plugin
(the panel, the activity log and the outbox use neither each other nor
anything above; send may use all three. The outbox reaches the upload worker
through what the plug-in hands it. The document-open flow uses the panel; the document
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
    "outbox": 5,
    "send": 6,
    "docopen": 6,
    "prefs": 6,
    "document": 7,
    "plugin": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Class-level include loops that are right as they are: the set of the
# loop's classes (paths without .h/.cpp) and the reason, e.g.
#   frozenset({"host/app/A", "host/app/B"}): "B is A's private part",
# None at present: the loops host/ and store/ had were taken apart (the
# owner hands the object in, or the function moved to the class it belongs to).
ALLOWED_LOOPS = {
}

# The plug-in headers qlhost may include, with what it takes from each.
QLHOST_MAY_INCLUDE = {
    "quillonui/common/QLUIID.h": "the plug-in's class, interface, action and widget IDs",
    "quillonui/plugin/IQLDiagnostics.h": "the plug-in's requests, uploads and tree on the session boss",
    "quillonui/common/QLUploadOutcome.h": "how an upload ended, the one outcome type up to the host's `sent:`",
    "quillonui/outbox/QLRetryAnswer.h": "what became of a request to send an outbox entry again",
}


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


def sources_of(folder):
    return [p for p in (ROOT / folder).rglob("*") if p.suffix in (".h", ".cpp")]


def component_problems():
    """What each component may include of the others'. Includes of files
    that are not in the tree (system headers) do not count."""
    rules = [
        ("quillonui", ("quillonui/", "host/sdk/", "store/api/")),
        ("store/api", ("store/api/", "host/sdk/")),
        ("store", ("store/", "host/sdk/")),
        ("host/sdk", ("host/sdk/",)),
        ("host", ("host/",)),
    ]
    problems = []
    for f in sources_of("quillonui") + sources_of("store") + sources_of("host"):
        rel = f.relative_to(ROOT).as_posix()
        allowed = next(a for folder, a in rules if rel.startswith(folder + "/"))
        for inc in includes(f):
            if (ROOT / inc).exists() and not inc.startswith(allowed):
                problems.append(f"{rel} includes {inc}: it may include only {', '.join(allowed)}")
    return problems


def qlhost_problems():
    problems = []
    for f in sources_of("qlhost"):
        for inc in includes(f):
            if inc.startswith("quillonui/") and inc not in QLHOST_MAY_INCLUDE:
                problems.append(f"{f.relative_to(ROOT)} includes {inc}: qlhost may include of the plug-in only "
                                + ", ".join(sorted(QLHOST_MAY_INCLUDE)))
    for header in QLHOST_MAY_INCLUDE:
        path = ROOT / header
        if not path.exists():
            problems.append(f"{header}, which qlhost may include, does not exist")
            continue
        if path.with_suffix(".cpp").exists():
            problems.append(f"{header}, which qlhost may include, has a source: qlhost links none of the plug-in")
        for inc in includes(path):
            if inc.startswith("quillonui/") and inc not in QLHOST_MAY_INCLUDE:
                problems.append(f"{header}, which qlhost may include, includes {inc}")
    return problems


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
    problems += component_problems()
    problems += qlhost_problems()
    lower = [p for d in ("host", "store") for p in (ROOT / d).rglob("*") if p.suffix in (".h", ".cpp")]
    for loop in file_cycles(sources, True) + file_cycles(lower, True):
        if frozenset(loop) not in ALLOWED_LOOPS:
            problems.append("include loop: " + " -> ".join(loop))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("no include loops; the plug-in's folders include only folders below them; "
          "the components and qlhost include only what they may")
    return 0


if __name__ == "__main__":
    sys.exit(main())
