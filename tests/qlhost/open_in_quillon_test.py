#!/usr/bin/env python3
"""The Scribus script open_in_quillon.py (run outside Scribus on a saved
file) against qlhost --ui: it finds a running page through the file the page
keeps (0600, in a 0700 folder) and opens the document in it with the page's
token; without a page it starts qlhost --ui with the document open; the file
goes when the page ends.

Usage: open_in_quillon_test.py QLHOST SCRIPT SAMPLES (the plug-in beside QLHOST)."""
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

QLHOST = SCRIPT = SAMPLES = None
WAIT = 30


def wait_for(what, check):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("waited %d s for %s" % (WAIT, what))


class OpenInQuillonTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="qlopenin")
        self.runtime = os.path.join(self.root, "run")
        os.mkdir(self.runtime, 0o700)
        self.env = dict(os.environ, HOME=self.root, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=self.root + "/xdg-config", XDG_DATA_HOME=self.root + "/xdg-data",
                        XDG_CACHE_HOME=self.root + "/xdg-cache", QL_QLHOST=QLHOST, BROWSER="true")
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.address = os.path.join(self.runtime, "quillonui", "ui-address")
        self.document = os.path.join(self.root, "My Cover.indd")
        shutil.copy(os.path.join(SAMPLES, "Cover.indd"), self.document)
        self.hosts = []

    def tearDown(self):
        # A page the script started is no child of the test's.
        fields = self.fields()
        if fields and fields.get("pid", "").isdigit() and int(fields["pid"]) not in (h.pid for h in self.hosts):
            try:
                os.kill(int(fields["pid"]), 9)
            except OSError:
                pass
        for host in self.hosts:
            if host.poll() is None:
                host.kill()
                host.wait(timeout=WAIT)
        shutil.rmtree(self.root, ignore_errors=True)

    def fields(self):
        try:
            with open(self.address) as f:
                return dict(line.split("=", 1) for line in f.read().splitlines())
        except FileNotFoundError:
            return None

    def documents(self, fields):
        request = urllib.request.Request("http://127.0.0.1:%s/api/snapshot" % fields["port"],
                                         headers={"X-QL-Token": fields["token"]})
        with urllib.request.urlopen(request, timeout=WAIT) as reply:
            return [d["file"] for d in json.load(reply)["documents"]]

    def quit(self, fields):
        request = urllib.request.Request("http://127.0.0.1:%s/api/quit" % fields["port"], data=b"", method="POST",
                                         headers={"X-QL-Token": fields["token"]})
        urllib.request.urlopen(request, timeout=WAIT).read()

    def run_script(self):
        return subprocess.run([sys.executable, SCRIPT, self.document], env=self.env, capture_output=True, text=True,
                              timeout=WAIT * 2)

    def test_opens_the_document_in_the_running_page(self):
        host = subprocess.Popen([QLHOST, "--ui", "--config-dir", self.root + "/config", "--password-store", "file"],
                                env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        self.hosts.append(host)
        fields = wait_for("the page's address file", self.fields)
        self.assertEqual(fields["pid"], str(host.pid))
        self.assertIn("ui: " + fields["url"], host.stdout.readline())
        self.assertEqual(stat.S_IMODE(os.stat(self.address).st_mode), 0o600)
        self.assertEqual(stat.S_IMODE(os.stat(os.path.dirname(self.address)).st_mode), 0o700)

        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("My Cover.indd is open in Quillon UI's page.", result.stdout)
        self.assertEqual(self.documents(fields), [self.document])

        self.quit(fields)
        self.assertEqual(host.wait(timeout=WAIT), 0)
        self.assertIsNone(self.fields())

    def test_starts_a_page_when_none_runs(self):
        # A file left by a page that has ended names no running process.
        os.makedirs(os.path.dirname(self.address), mode=0o700)
        with open(self.address, "w") as f:
            f.write("pid=999999999\nport=1\ntoken=00\nurl=http://127.0.0.1:1/?token=00\n")
        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("My Cover.indd is open in a new Quillon UI page.", result.stdout)
        fields = self.fields()
        pid = int(fields["pid"])
        self.assertEqual(self.documents(fields), [self.document])
        self.quit(fields)
        wait_for("the new page's end", lambda: not os.path.exists("/proc/%d" % pid) or
                 open("/proc/%d/stat" % pid).read().split()[2] == "Z")
        wait_for("the address file's removal", lambda: self.fields() is None)


if __name__ == "__main__":
    QLHOST, SCRIPT, SAMPLES = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1])
