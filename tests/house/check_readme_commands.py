#!/usr/bin/env python3
"""Runs the commands README.md shows against this build's programs.

  check_readme_commands.py README BUILD_DIR

The README's commands are the lines of its indented code blocks, and the
`qlhost ...` commands it names in running text. The rules:

- A line that runs qlhost or qlserver (by name, or as BUILD/bin/PROGRAM with
  any build folder: build-run/, build/, ...) runs the program of the build
  under test, from the repository's root, with XDG_CONFIG_HOME and
  XDG_DATA_HOME in a scratch folder; it must exit with status 0. A line that
  ends in `&` starts the program in the background: the test waits for its
  first line of output and stops it (SIGTERM, status 0) once the block's
  lines have run; a `qlhost --ui` line is stopped the same way once it has
  printed its `ui:` address.
- Port 8080 stands for the port the server takes: the test starts it on a
  free port (`--port 0`) and puts the port it printed in place of 8080 in
  the lines after. Paths under /tmp move into the scratch folder.
- `cp` lines run as shown (with the /tmp rule).
- Every other line builds, installs, runs the suite or writes into the
  repository (scripts/..., cmake, sudo/apt-get, a Python test): it is not
  run, but each repository file it names (scripts/..., tests/...) must
  exist.
- A `qlhost WORDS` mention in running text whose words are all lower case
  (a command, not an option or a placeholder) runs as `qlhost -e "WORDS"` in
  a scratch folder and must not be a usage error (exit status 2): it names a
  command with the arguments it needs. Exit status 1 (the command had
  nothing to act on) is accepted.
"""
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

README, BUILD = sys.argv[1], os.path.abspath(sys.argv[2])
ROOT = os.path.dirname(os.path.abspath(README))
PROGRAMS = ("qlhost", "qlserver")
TIMEOUT = 60
# A busy machine (the suite in parallel) can slow a program's shut-down.
STOP_TIMEOUT = 180


def code_blocks(text):
    """The indented code blocks: lists of their lines, without the indent."""
    blocks, block, previous_blank = [], None, True
    for line in text.splitlines():
        if line.startswith("    ") and (block is not None or previous_blank):
            if block is None:
                block = []
                blocks.append(block)
            block.append(line[4:])
        elif line.strip():
            block = None
        previous_blank = not line.strip()
    return blocks


def running_text_commands(text):
    """`qlhost WORDS` mentions outside code blocks, with lower-case words only."""
    commands = []
    for mention in re.findall(r"`qlhost ([^`]+)`", text):
        words = mention.split()
        if all(re.fullmatch(r"[a-z][a-z-]*", w) for w in words):
            commands.append(mention)
    return commands


class Block:
    def __init__(self, scratch, env):
        self.scratch, self.env = scratch, env
        self.port = None
        self.background = []  # (line, process)
        self.failures = []

    def adapt(self, words):
        out = []
        for word in words:
            if self.port is not None:
                word = word.replace("8080", str(self.port))
            word = re.sub(r"(^|(?<=[=\s]))/tmp/", self.scratch + "/tmp/", word)
            out.append(word)
        program = os.path.basename(out[0])
        if program in PROGRAMS:
            out[0] = os.path.join(BUILD, "bin", program)
        if program == "qlserver" and "--port" in out:
            out[out.index("--port") + 1] = "0"
        return out

    def run(self, line):
        words = shlex.split(line)
        background = words[-1] == "&"
        if background:
            words = words[:-1]
        program = os.path.basename(words[0])
        if program not in PROGRAMS and program != "cp":
            for word in words:
                if re.match(r"(scripts|tests)/", word) and not os.path.exists(os.path.join(ROOT, word)):
                    self.failures.append(f"{line}: {word} does not exist")
            print(f"not run: {line}")
            return
        args = self.adapt(words)
        if not background and "--ui" not in args:
            run = subprocess.run(args, cwd=ROOT, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                 text=True, timeout=TIMEOUT)
            print(f"ran: {line}: {run.returncode}")
            if run.returncode != 0:
                self.failures.append(f"{line}: exit status {run.returncode}: {run.stderr.strip()}")
            return
        process = subprocess.Popen(args, cwd=ROOT, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        self.background.append((line, process))
        expected = "ui: http://" if "--ui" in args else ""
        while True:
            first = process.stdout.readline()  # the program's first lines come at once
            if not first or first.startswith(expected):
                break
        print(f"started: {line}: {first.strip()}")
        if not first:
            self.failures.append(f"{line}: ended without its line: {process.stderr.read().strip()}")
            return
        if program == "qlserver":
            self.port = int(first.strip().rsplit(":", 1)[1])
        if "--ui" in args:
            self.stop(line, process)

    def stop(self, line, process):
        process.send_signal(signal.SIGTERM)
        start = time.monotonic()
        try:
            out, err = process.communicate(timeout=STOP_TIMEOUT)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            self.failures.append(f"{line}: still running {STOP_TIMEOUT} s after SIGTERM; killed")
        print(f"stopped: {line}: {process.returncode} after {time.monotonic() - start:.1f} s")
        if process.returncode != 0:
            self.failures.append(f"{line}: stopped with status {process.returncode}: {err.strip()} {out.strip()}")
        self.background = [(l, p) for l, p in self.background if p is not process]

    def finish(self):
        for line, process in list(self.background):
            self.stop(line, process)


def main():
    with open(README, encoding="utf-8") as f:
        text = f.read()
    failures = []
    blocks = code_blocks(text)
    if not blocks:
        failures.append("no indented code blocks in " + README)
    with tempfile.TemporaryDirectory() as scratch:
        os.makedirs(os.path.join(scratch, "tmp"))
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_DATA_HOME=os.path.join(scratch, "data"))
        for lines in blocks:
            block = Block(scratch, env)
            try:
                for line in lines:
                    block.run(line)
            finally:
                block.finish()
            failures += block.failures
        for words in running_text_commands(text):
            run = subprocess.run([os.path.join(BUILD, "bin", "qlhost"), "--password-store", "file", "-e", words],
                                 cwd=scratch, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                 timeout=TIMEOUT)
            print(f"ran: qlhost -e \"{words}\": {run.returncode}")
            if run.returncode == 2:
                failures.append(f"`qlhost {words}` in the text is not a command as written: {run.stderr.strip()}")
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
