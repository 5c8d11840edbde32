#!/usr/bin/env python3
"""qlhost at a terminal, driven through a pseudo-terminal: completion of
command words, Ctrl-C and Ctrl-D at the prompt, a password typed unseen and
kept out of the history; and a write error on standard output.

Usage: terminal_test.py QLHOST (the plug-in beside it)."""
import os
import pty
import select
import subprocess
import sys
import tempfile
import time
import unittest

QLHOST = None


class Terminal:
    """qlhost on a pseudo-terminal, in folders of its own."""

    def __init__(self, root):
        env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=root + "/xdg-config", XDG_DATA_HOME=root + "/xdg-data",
                   XDG_CACHE_HOME=root + "/xdg-cache", TERM="dumb")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            env.pop(name, None)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(QLHOST, [QLHOST, "--config-dir", root + "/config", "--password-store", "file"], env)
        self.seen = b""

    def until(self, text, timeout=20):
        """Reads until `text` has been shown since the last call; the text shown."""
        want = text.encode()
        shown = b""
        end = time.monotonic() + timeout
        while want not in shown:
            chunk = self._read_before(end)
            if chunk is None:
                raise AssertionError("%r not shown within %d s; shown: %r" % (text, timeout, shown))
            if not chunk:
                raise AssertionError("qlhost ended before showing %r; shown: %r" % (text, shown))
            shown += chunk
        self.seen += shown
        return shown.decode(errors="replace")

    def _read_before(self, end):
        """What qlhost shows next: b"" once it has ended, None if nothing came by `end`."""
        left = end - time.monotonic()
        if left <= 0 or not select.select([self.fd], [], [], left)[0]:
            return None
        try:
            return os.read(self.fd, 4096)
        except OSError:  # the terminal's other side is closed: qlhost has ended
            return b""

    def send(self, keys):
        os.write(self.fd, keys.encode())

    def exit_status(self, timeout=20):
        """qlhost's exit status, once it has ended; what it shows meanwhile is read, so that it never blocks."""
        shown = b""
        end = time.monotonic() + timeout
        while True:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.seen += shown
                return os.waitstatus_to_exitcode(status)
            chunk = self._read_before(min(end, time.monotonic() + 0.05))
            if chunk:
                shown += chunk
            elif chunk == b"":
                time.sleep(0.01)  # the terminal is closed: qlhost is about to be reaped
            if time.monotonic() >= end:
                raise AssertionError("qlhost did not end within %d s; shown: %r" % (timeout, shown))

    def close(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


class TerminalTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory(prefix="qlhost-terminal-")
        self.addCleanup(self.root.cleanup)
        self.term = Terminal(self.root.name)
        self.addCleanup(self.term.close)  # also when the prompt never shows
        self.term.until("qlhost> ", timeout=30)

    def test_tab_completes_command_words(self):
        t = self.term
        t.send("ech\t")
        t.until("echo ")  # the one command that begins so, and a blank
        t.send("done\r")
        t.until("done\r\nqlhost> ")
        t.send("dialog se\t")  # the second word of a two-word name
        t.until("dialog set ")
        t.send("\x15")  # clear the line
        t.send("xml\t")
        t.until("xml ")
        t.send("\t")  # the only word that follows
        t.until("xml tree ")
        t.send("\x15quit\r")
        self.assertEqual(t.exit_status(), 0)

    def test_ctrl_c_clears_the_line_and_twice_quits(self):
        t = self.term
        t.send("echo lost")
        t.until("lost")
        t.send("\x03")
        t.until("qlhost> ")
        t.send("echo kept\r")
        shown = t.until("qlhost> ")
        self.assertIn("kept\r\n", shown)
        self.assertNotIn("lost", shown)
        t.send("\x03")
        t.until("qlhost> ")
        t.send("\x03")  # the second in a row
        self.assertEqual(t.exit_status(), 0)

    def test_ctrl_c_right_after_a_key_clears_the_line(self):
        # Ctrl-C that comes while the key before it is being shown, not
        # while qlhost waits for a key, still ends the line.
        t = self.term
        for n in range(20):
            t.send("x")
            t.send("\x03")
            t.until("qlhost> ", timeout=10)
            t.send("echo %d\r" % n)
            t.until("%d\r\nqlhost> " % n)
        t.send("\x04")
        self.assertEqual(t.exit_status(), 0)

    def test_ctrl_c_then_a_line_then_ctrl_c_does_not_quit(self):
        t = self.term
        t.send("\x03")
        t.until("qlhost> ")
        t.send("echo between\r")
        t.until("between\r\nqlhost> ")
        t.send("\x03")
        t.until("qlhost> ")
        t.send("echo still\r")
        t.until("still\r\nqlhost> ")
        t.send("\x04")  # Ctrl-D on an empty line
        self.assertEqual(t.exit_status(), 0)

    def test_password_is_read_unseen_and_kept_out_of_the_history(self):
        t = self.term
        t.send("prefs dialog\r")
        t.until("dialog: Preferences\r\nqlhost> ")
        t.send("dialog show\r")
        self.assertIn('password passwordbox visible enabled frame=120,40,400,60 text=""', t.until("qlhost> "))
        t.send("dialog set password -\r")
        t.until("password: ")
        t.send("hidden-secret\r")
        t.until("qlhost> ")
        t.send("dialog set username designer\r")
        t.until("qlhost> ")
        t.send("dialog set password typed-secret\r")
        t.until("qlhost> ")
        t.send("dialog show\r")
        shown = t.until("qlhost> ")
        self.assertIn('password passwordbox visible enabled frame=120,40,400,60 text="********"', shown)
        # Up: the lines before the secret one, newest first.
        t.send("\x1b[A")
        t.until("dialog show")
        t.send("\x1b[A")
        t.until("dialog set username designer")
        t.send("\x1b[A")
        t.until("dialog set password -")
        t.send("\x15quit\r")
        self.assertEqual(t.exit_status(), 0)
        self.assertNotIn(b"hidden-secret", t.seen)


class OutputTest(unittest.TestCase):
    def test_a_write_error_on_standard_output_fails_the_run(self):
        for args in (["-e", "help"], ["--help"], ["--version"]):
            with self.subTest(args=args), tempfile.TemporaryDirectory(prefix="qlhost-full-") as root, \
                    open("/dev/full", "w") as full:
                r = subprocess.run([QLHOST, "--config-dir", root] + args, stdout=full, stderr=subprocess.PIPE,
                                   env=dict(os.environ, HOME=root), timeout=30)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stderr, b"qlhost: write error on standard output\n")


if __name__ == "__main__":
    QLHOST = sys.argv.pop(1)
    unittest.main(verbosity=2)
