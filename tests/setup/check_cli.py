#!/usr/bin/env python3
"""The programs' command-line corners, as a table: for each case the exit
status, a piece of its standard error, and that the status is the one the
program's manual page gives for that case (its EXIT STATUS entry names the
case's words).

  check_cli.py BIN_DIR MAN_DIR SERVER_DATA

Standard output goes to /dev/full where a case says so: a program whose
output cannot be written must fail with a message, for --help and --version
as for any command. A script that cannot be read is reported before the -e
commands run (none of their output appears).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

BIN, MAN, SERVER_DATA = (os.path.abspath(a) for a in sys.argv[1:4])

# program, arguments, standard output to /dev/full, exit status, a piece of
# standard error ("" for none), the words of the manual page's entry for the
# status ("" where the entry is not checked).
CASES = [
    ("qlhost", ["--version"], False, 0, "", "quit"),
    ("qlhost", ["--help"], True, 1, "write error on standard output", "write error on standard output"),
    ("qlhost", ["--version"], True, 1, "write error on standard output", "write error on standard output"),
    ("qlhost", ["-e", "help"], True, 1, "write error on standard output", "write error on standard output"),
    ("qlhost", ["--no-such-option"], False, 2, "--help", "unknown option"),
    ("qlhost", ["-e", "help", "missing-script.qlh"], False, 2, "cannot read the script missing-script.qlh",
     "cannot be read"),
    ("qlhost", ["-e", "no-such-command"], False, 2, "unknown command", "unknown command"),
    ("qlserver", ["--version"], False, 0, "", "--version"),
    ("qlserver", ["--help"], True, 1, "write error on standard output", "write error on standard output"),
    ("qlserver", ["--version"], True, 1, "write error on standard output", "write error on standard output"),
    ("qlserver", ["--hash-password"], True, 1, "write error on standard output", "write error on standard output"),
    ("qlserver", ["--data", "{data}"], True, 1, "write error on standard output", "write error on standard output"),
    ("qlserver", ["--data", "{work}/missing"], False, 1, "does not exist", "no data folder"),
    ("qlserver", ["--no-such-option"], False, 2, "", "unknown option"),
]


def exit_entries(page):
    """The manual page's EXIT STATUS entries: {status: text, without roff}."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    section = text.split(".SH EXIT STATUS", 1)[1].split("\n.SH ", 1)[0]
    entries = {}
    for part in section.split(".TP\n")[1:]:
        head, _, body = part.partition("\n")
        status = int(head.removeprefix(".B ").strip())
        body = re.sub(r"^\.[A-Z]+ ?", "", body, flags=re.M)
        body = body.replace("\\-", "-").replace('"', "")
        body = re.sub(r"\\f[BIRP]", "", body)
        entries[status] = " ".join(body.split())
    return entries


def main():
    failures = []
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        shutil.copytree(SERVER_DATA, data)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "share"))
        pages = {p: exit_entries(os.path.join(MAN, p + ".1")) for p in ("qlhost", "qlserver")}
        for program, args, full, status, stderr_piece, documented in CASES:
            args = [a.format(work=work, data=data) for a in args]
            if program == "qlhost":
                args = ["--password-store", "file"] + args
            shown = f"{program} {' '.join(args)}{' >/dev/full' if full else ''}"
            with open("/dev/full" if full else os.devnull, "w") as out:
                run = subprocess.run([os.path.join(BIN, program)] + args, stdin=subprocess.DEVNULL,
                                     stdout=out if full else subprocess.PIPE, stderr=subprocess.PIPE,
                                     cwd=work, env=env, timeout=60, text=True)
            if run.returncode != status:
                failures.append(f"{shown}: exit status {run.returncode}, not {status} (stderr: {run.stderr!r})")
            if stderr_piece and stderr_piece not in run.stderr:
                failures.append(f"{shown}: standard error lacks {stderr_piece!r}: {run.stderr!r}")
            if status != 0 and not run.stderr.strip():
                failures.append(f"{shown}: failed without a message")
            if "missing-script.qlh" in args and run.stdout:
                failures.append(f"{shown}: the -e commands ran before the script was checked: {run.stdout!r}")
            entry = pages[program].get(status, "")
            if documented and documented.lower() not in entry.lower():
                failures.append(f"{program}.1: the entry for exit status {status} does not mention "
                                f"{documented!r}: {entry!r}")
            print(f"{shown}: {run.returncode}")
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
