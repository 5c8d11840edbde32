#!/usr/bin/env python3
"""Checks the layers by their includes and exits 1 with what it found:

- every include of a file of the tree goes by its path from the source root
  in double quotes ("quillonui/common/QLUIID.h"): an include relative to the
  including file ("../send/X.h", or a bare name beside it) or in angle
  brackets (<quillonui/send/X.h>) is refused, and the file it reaches counts
  for the rules below all the same;
- the plug-in's include order: no subsystem folder of quillonui/ includes a
  folder above it (or another folder of its own level), so there is no
  include loop between folders;
- the components (COMPONENT_RULES): the plug-in includes only host/sdk,
  store/api and itself; host/ and store/ never include the plug-in;
  store/api includes only host/sdk and itself; qlserver includes only
  itself; the benchmarks and fuzz targets include the product's libraries
  and their own helpers, never a program (qlhost, qlserver);
- the plug-in headers the headless host (qlhost/) may include (QLHOST_MAY_INCLUDE):
  qlhost loads the plug-in at run time and links none of its code, so it may
  include only what needs none: the plug-in's IDs, the interface the
  plug-in answers on the session boss for the host (IQLDiagnostics) and the
  two values that interface hands over (an upload's outcome, an outbox
  retry's answer). Each of
  them must be a header alone (no source beside it) that includes nothing of
  the plug-in but the others of the list;
- no two classes include each other (directly or round a loop) in the
  plug-in, in host/ or in store/: a class's header and source count as one
  node, so a loop through a source counts too. ALLOWED_LOOPS lists the loops
  that are right as they are, each with its reason.

Includes see only what a file names; scripts/check_link_layers.py checks the
same order on the built objects, by the symbols each one uses.

Run by ctest (house_layers); --root DIR checks another tree (the tests'
fixtures).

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
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = (".h", ".cpp")

# What each component may include of the tree, first match of its folder
# wins. qlhost has its own rule for the plug-in (QLHOST_MAY_INCLUDE).
COMPONENT_RULES = [
    # The plug-in: the host's SDK and the store's interfaces, never their
    # implementations.
    ("quillonui", ("quillonui/", "host/sdk/", "store/api/")),
    ("store/api", ("store/api/", "host/sdk/")),
    ("store", ("store/", "host/sdk/")),
    ("host/sdk", ("host/sdk/",)),
    ("host", ("host/",)),
    # The headless host: the host application and the store it links; of
    # the plug-in only what QLHOST_MAY_INCLUDE lists.
    ("qlhost", ("qlhost/", "host/", "store/")),
    # The test server is a program of its own: it shares no code with the
    # product, so that it answers as a server elsewhere would.
    ("qlserver", ("qlserver/",)),
    # The benchmarks drive the product's libraries in-process (the plug-in,
    # the host application, the store) with the tests' support code; the
    # programs they run as processes.
    ("bench", ("bench/", "quillonui/", "host/", "store/", "tests/support/")),
    # Each fuzz target feeds one reader of the library it links.
    ("fuzz", ("fuzz/", "quillonui/", "host/", "store/")),
]
CHECKED = [folder for folder, _ in COMPONENT_RULES if "/" not in folder]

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


class Tree:
    """The sources of one tree and what each includes of it."""

    def __init__(self, root):
        self.root = pathlib.Path(root).resolve()
        self._includes = {}

    def rel(self, path):
        return path.relative_to(self.root).as_posix()

    def sources_of(self, folder):
        base = self.root / folder
        if not base.is_dir():
            return []
        return sorted(p for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())

    def includes(self, path):
        """(written, reached, form problem) for each include of `path` that
        reaches a file of the tree: `reached` is that file's path from the
        root, found as the compiler finds it (a quoted name beside the
        including file first, then from the root; an angle-bracket name from
        the root, which is on the include path)."""
        if path not in self._includes:
            found = []
            for kind, written in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                beside = (path.parent / written).resolve()
                from_root = (self.root / written).resolve()
                form = None
                if kind == '"' and beside.is_file() and beside != from_root:
                    reached, form = beside, "a path relative to the including file"
                elif from_root.is_file():
                    reached = from_root
                    if kind == "<":
                        form = "angle brackets"
                else:
                    continue
                try:
                    found.append((written, self.rel(reached), form))
                except ValueError:  # outside the tree
                    continue
            self._includes[path] = found
        return self._includes[path]


def form_problems(tree):
    problems = []
    for folder in CHECKED:
        for f in tree.sources_of(folder):
            for written, reached, form in tree.includes(f):
                if form:
                    problems.append(f"{tree.rel(f)} includes {written} by {form}: "
                                    f'include it by its path from the source root, "{reached}"')
    return problems


def folder_problems(tree):
    """The plug-in's folder order."""
    problems = []
    for f in tree.sources_of("quillonui"):
        folder = f.relative_to(tree.root / "quillonui").parts[0]
        if folder not in LEVEL:
            problems.append(f"{tree.rel(f)}: folder {folder} has no place in the order")
            continue
        for written, reached, _ in tree.includes(f):
            parts = reached.split("/")
            if parts[0] != "quillonui" or len(parts) < 3:
                continue
            target = parts[1]
            if target == folder:
                continue
            if target not in LEVEL or LEVEL[target] >= LEVEL[folder]:
                problems.append(f"{tree.rel(f)} ({folder}) includes {reached} ({target})")
    return problems


def component_problems(tree):
    """What each component may include of the others'. Includes of files
    that are not in the tree (system headers) do not count."""
    problems = []
    for folder in CHECKED:
        for f in tree.sources_of(folder):
            rel = tree.rel(f)
            allowed = next(a for top, a in COMPONENT_RULES if rel.startswith(top + "/"))
            for written, reached, _ in tree.includes(f):
                if reached.startswith(allowed):
                    continue
                if folder == "qlhost" and reached in QLHOST_MAY_INCLUDE:
                    continue
                if folder == "qlhost" and reached.startswith("quillonui/"):
                    problems.append(f"{rel} includes {reached}: qlhost may include of the plug-in only "
                                    + ", ".join(sorted(QLHOST_MAY_INCLUDE)))
                else:
                    problems.append(f"{rel} includes {reached}: it may include only {', '.join(allowed)}")
    return problems


def qlhost_header_problems(tree):
    problems = []
    for header in QLHOST_MAY_INCLUDE:
        path = tree.root / header
        if not path.exists():
            problems.append(f"{header}, which qlhost may include, does not exist")
            continue
        if path.with_suffix(".cpp").exists():
            problems.append(f"{header}, which qlhost may include, has a source: qlhost links none of the plug-in")
        for written, reached, _ in tree.includes(path):
            if reached.startswith("quillonui/") and reached not in QLHOST_MAY_INCLUDE:
                problems.append(f"{header}, which qlhost may include, includes {reached}")
    return problems


def file_cycles(tree, files):
    """Loops among the given files by their includes. A class's header and
    source count as one node, so that two classes whose sources include
    each other's headers form a loop too."""
    def node(p):
        return re.sub(r"\.(h|cpp)$", "", p)
    g = {}
    for f in files:
        incs = [reached for _, reached, _ in tree.includes(f)]
        g.setdefault(node(tree.rel(f)), set()).update(node(i) for i in incs if node(i) != node(tree.rel(f)))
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


def check(root):
    tree = Tree(root)
    problems = form_problems(tree) + folder_problems(tree) + component_problems(tree) + qlhost_header_problems(tree)
    lower = tree.sources_of("host") + tree.sources_of("store")
    for loop in file_cycles(tree, tree.sources_of("quillonui")) + file_cycles(tree, lower):
        if frozenset(loop) not in ALLOWED_LOOPS:
            problems.append("include loop: " + " -> ".join(loop))
    return problems


def main(argv):
    root = ROOT
    if len(argv) == 2 and argv[0] == "--root":
        root = pathlib.Path(argv[1])
    elif argv:
        print("usage: check_layers.py [--root DIR]", file=sys.stderr)
        return 2
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        return 1
    print("no include loops; includes go by path from the source root; the plug-in's folders include only "
          "folders below them; the components, qlhost, qlserver, the benchmarks and the fuzz targets include "
          "only what they may")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
