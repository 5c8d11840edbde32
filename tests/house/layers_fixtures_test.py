#!/usr/bin/env python3
"""Each rule of the layer checks fails once on a small fixture tree.

The include check (scripts/check_layers.py --root) runs on a clean fixture
tree, which passes, and on copies of it that each add one file breaking one
rule. The link check (scripts/check_link_layers.py) runs on objects compiled
from a few lines each: one use of a symbol defined in a unit above per case,
and the same use of a symbol defined below, which passes.

Usage: layers_fixtures_test.py CXX [NM]
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts"
CXX = "c++"
NM = "nm"

# The clean tree: one header in each place the rules name.
CLEAN = {
    "quillonui/common/QLUIID.h": "#pragma once\n",
    "quillonui/plugin/IQLDiagnostics.h": '#pragma once\n#include "quillonui/common/QLUIID.h"\n',
    "quillonui/common/QLUploadOutcome.h": "#pragma once\n",
    "quillonui/outbox/QLRetryAnswer.h": "#pragma once\n",
    "quillonui/common/Low.h": "#pragma once\n",
    "quillonui/net/Net.h": '#pragma once\n#include "quillonui/common/Low.h"\n',
    "quillonui/send/Send.h": '#pragma once\n#include "quillonui/net/Net.h"\n#include "host/sdk/Sdk.h"\n',
    "quillonui/plugin/Plugin.cpp": '#include "quillonui/send/Send.h"\n#include "store/api/Api.h"\n',
    "host/sdk/Sdk.h": "#pragma once\n#include <vector>\n",
    "host/app/App.h": '#pragma once\n#include "host/sdk/Sdk.h"\n',
    "store/api/Api.h": '#pragma once\n#include "host/sdk/Sdk.h"\n',
    "store/Store.h": '#pragma once\n#include "store/api/Api.h"\n',
    "qlhost/Main.cpp": '#include "host/app/App.h"\n#include "store/Store.h"\n#include "quillonui/plugin/IQLDiagnostics.h"\n',
    "qlserver/Server.h": "#pragma once\n",
    "qlserver/Server.cpp": '#include "qlserver/Server.h"\n',
    "bench/Bench.cpp": '#include "quillonui/send/Send.h"\n#include "host/app/App.h"\n#include "tests/support/Tmp.h"\n',
    "fuzz/Support.h": "#pragma once\n",
    "fuzz/Fuzz.cpp": '#include "fuzz/Support.h"\n#include "quillonui/net/Net.h"\n',
    "tests/support/Tmp.h": "#pragma once\n",
}

# One file added to the clean tree per case, and what the check must say.
INCLUDE_CASES = [
    ("relative include up a folder", "quillonui/common/Bad.cpp", '#include "../send/Send.h"\n',
     "by a path relative to the including file"),
    ("relative include up a folder reaches a folder above", "quillonui/common/Bad.cpp", '#include "../send/Send.h"\n',
     "(common) includes quillonui/send/Send.h (send)"),
    ("include of a name beside the file", "fuzz/Bad.cpp", '#include "Support.h"\n',
     "by a path relative to the including file"),
    ("angle-bracket include", "quillonui/net/Bad.cpp", "#include <quillonui/common/Low.h>\n", "by angle brackets"),
    ("angle-bracket include reaches a folder above", "quillonui/net/Bad.cpp", "#include <quillonui/send/Send.h>\n",
     "(net) includes quillonui/send/Send.h (send)"),
    ("folder includes a folder above", "quillonui/net/Bad.cpp", '#include "quillonui/plugin/IQLDiagnostics.h"\n',
     "(net) includes quillonui/plugin/IQLDiagnostics.h (plugin)"),
    ("folder includes one of its own level", "quillonui/send/Bad.cpp", '#include "quillonui/prefs/Prefs.h"\n',
     None),  # the target is added below
    ("folder outside the order", "quillonui/extra/Bad.h", "#pragma once\n", "has no place in the order"),
    ("plug-in includes host/app", "quillonui/net/Bad.cpp", '#include "host/app/App.h"\n', "it may include only"),
    ("plug-in includes the store", "quillonui/net/Bad.cpp", '#include "store/Store.h"\n', "it may include only"),
    ("host includes the plug-in", "host/app/Bad.cpp", '#include "quillonui/common/Low.h"\n', "it may include only"),
    ("host/sdk includes host/app", "host/sdk/Bad.cpp", '#include "host/app/App.h"\n', "it may include only"),
    ("store/api includes the store", "store/api/Bad.h", '#include "store/Store.h"\n', "it may include only"),
    ("qlhost includes a plug-in header not listed", "qlhost/Bad.cpp", '#include "quillonui/common/Low.h"\n',
     "qlhost may include of the plug-in only"),
    ("qlserver includes the plug-in", "qlserver/Bad.cpp", '#include "quillonui/common/Low.h"\n',
     "it may include only qlserver/"),
    ("qlserver includes the host", "qlserver/Bad.cpp", '#include "host/sdk/Sdk.h"\n', "it may include only qlserver/"),
    ("bench includes qlhost", "bench/Bad.cpp", '#include "qlhost/Main.cpp"\n', "it may include only"),
    ("fuzz includes the test support", "fuzz/Bad.cpp", '#include "tests/support/Tmp.h"\n', "it may include only"),
    ("header qlhost may include includes the plug-in", "quillonui/plugin/IQLDiagnostics.h",
     '#pragma once\n#include "quillonui/net/Net.h"\n', "which qlhost may include, includes quillonui/net/Net.h"),
    ("header qlhost may include has a source", "quillonui/plugin/IQLDiagnostics.cpp", "\n", "has a source"),
    ("include loop between classes", "host/app/App.cpp", '#include "host/app/Other.h"\n', "include loop: "),
]


def write_tree(root, files):
    for rel, text in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run(args):
    return subprocess.run([sys.executable] + [str(a) for a in args], capture_output=True, text=True, timeout=120)


class IncludeRules(unittest.TestCase):
    def check(self, extra):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            write_tree(root, {**CLEAN, **extra})
            return run([SCRIPTS / "check_layers.py", "--root", root])

    def test_clean_tree_passes(self):
        result = self.check({})
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_rule_fails_once(self):
        for name, path, text, expected in INCLUDE_CASES:
            extra = {path: text}
            if name == "folder includes one of its own level":
                extra["quillonui/prefs/Prefs.h"] = "#pragma once\n"
                expected = "(send) includes quillonui/prefs/Prefs.h (prefs)"
            if name == "include loop between classes":
                extra["host/app/Other.h"] = '#pragma once\n#include "host/app/App.h"\n'
            with self.subTest(name):
                result = self.check(extra)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(expected, result.stdout)


# Objects for the link check: (unit, object path below the build folder,
# source). The plug-in's objects sit in "quillonui_objects.dir/FOLDER/", as
# CMake lays them out.
HIGH = "int High() { return 1; }\n"
LOW_DEFINES = "int Low() { return 2; }\n"
USES_HIGH = "int High();\nint UsesHigh() { return High(); }\n"
USES_LOW = "int Low();\nint UsesLow() { return Low(); }\n"
# A registration table in a low folder naming a record a high folder defines.
TABLE = "struct Record { int id; };\nextern Record gRecord;\nRecord* Table() { return &gRecord; }\n"
RECORD = "struct Record { int id; };\nRecord gRecord{1};\n"

LINK_CASES = [
    # (name, [(unit, object, source)], expected text or None for a pass)
    ("call down passes", [("quillonui", "quillonui_objects.dir/plugin/a.cpp.o", USES_LOW),
                          ("quillonui", "quillonui_objects.dir/common/b.cpp.o", LOW_DEFINES)], None),
    ("call declared low, defined high", [("quillonui", "quillonui_objects.dir/./common/a.cpp.o", USES_HIGH),
                                         ("quillonui", "quillonui_objects.dir/plugin/b.cpp.o", HIGH)],
     "(quillonui/common) uses High(), defined only in quillonui/plugin"),
    ("folder of the same level", [("quillonui", "quillonui_objects.dir/panel/a.cpp.o", USES_HIGH),
                                  ("quillonui", "quillonui_objects.dir/outbox/b.cpp.o", HIGH)],
     "(quillonui/panel) uses High(), defined only in quillonui/outbox"),
    ("table low naming records high", [("quillonui", "quillonui_objects.dir/common/t.cpp.o", TABLE),
                                       ("quillonui", "quillonui_objects.dir/prefs/r.cpp.o", RECORD)],
     "(quillonui/common) uses gRecord, defined only in quillonui/prefs"),
    ("plug-in uses the store's implementation", [("quillonui", "quillonui_objects.dir/net/a.cpp.o", USES_HIGH),
                                                 ("store", "qlstore.dir/b.cpp.o", HIGH)],
     "(quillonui/net) uses High(), defined only in store"),
    ("plug-in uses host/app", [("quillonui", "quillonui_objects.dir/plugin/a.cpp.o", USES_HIGH),
                               ("host/app", "hostapp.dir/app/b.cpp.o", HIGH)],
     "(quillonui/plugin) uses High(), defined only in host/app"),
    ("host/sdk uses host/app", [("host/sdk", "hostsdk.dir/sdk/a.cpp.o", USES_HIGH),
                                ("host/app", "hostapp.dir/app/b.cpp.o", HIGH)],
     "(host/sdk) uses High(), defined only in host/app"),
    ("host/app uses host/sdk passes", [("host/app", "hostapp.dir/app/a.cpp.o", USES_LOW),
                                       ("host/sdk", "hostsdk.dir/sdk/b.cpp.o", LOW_DEFINES)], None),
    ("qlhost uses the plug-in", [("qlhost", "qlhostcore.dir/a.cpp.o", USES_HIGH),
                                 ("quillonui", "quillonui_objects.dir/plugin/b.cpp.o", HIGH)],
     "(qlhost) uses High(), defined only in quillonui/plugin"),
    ("store uses the plug-in", [("store", "qlstore.dir/a.cpp.o", USES_HIGH),
                                ("quillonui", "quillonui_objects.dir/common/b.cpp.o", HIGH)],
     "(store) uses High(), defined only in quillonui/common"),
]


class LinkRules(unittest.TestCase):
    def test_each_rule_fails_once(self):
        for name, objects, expected in LINK_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                root = pathlib.Path(tmp)
                lists = {}
                for unit, obj, source in objects:
                    src = root / "src" / (obj.replace("/", "_") + ".cpp")
                    src.parent.mkdir(parents=True, exist_ok=True)
                    src.write_text(source)
                    out = root / obj
                    out.parent.mkdir(parents=True, exist_ok=True)
                    subprocess.run([CXX, "-c", "-O0", str(src), "-o", str(out)], check=True, timeout=120)
                    lists.setdefault(unit, []).append(str(out))
                args = [SCRIPTS / "check_link_layers.py", "--nm", NM]
                for unit, objs in lists.items():
                    listing = root / (unit.replace("/", "_") + ".txt")
                    listing.write_text("\n".join(objs) + "\n")
                    args.append(f"{unit}={listing}")
                result = run(args)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertIn(expected, result.stdout)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        CXX = sys.argv[1]
    if len(sys.argv) > 2:
        NM = sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
