#!/usr/bin/env python3
"""The main job as a test: runs scripts/run_session.sh (the session
samples/session.qlh against the test Quillon server, as scripts/run.sh runs
it) on a build's binaries, and checks its exit status and, in order, the
lines that show each capability. No other error or warning alert may appear,
and the login's password never appears in the output.

    check_main_job.py RUN_SESSION_SCRIPT BUILD_DIR
"""
import re
import subprocess
import sys

# (capability, the line that shows it), in the order the session prints them.
EXPECTED = [
    ("log-in", r"projects: replaced=false authenticated=1"),
    ("a status the server refuses", r'alert error: Unknown status "99"\.'),
    ("new project", r"new project: 302"),
    ("log-in, second download", r"projects: replaced=true authenticated=1"),
    ("upload", r"upload: ok"),
    ("status question", r"alert modal: Page 1-4 in Spring Cover will now change status to Approved\. "
                        r"\[OK\|Cancel\] default=Cancel"),
    ("status question answered", r"answer: OK"),
    ("relink", r"link: /.*/New Jobs/cover photo\.tif status=normal"),
    ("activity record", r"tracking:designer <doc_total_active_time>00:13:02</doc_total_active_time>"),
    ("Scribus document opened", r"doc: opened Brochure\.sla \(4 pages\)"),
    ("Scribus document relinked", r"link: /.*/New Jobs/brochure photo\.png status=normal"),
    ("Scribus page names", r"A,1-3"),
    ("Scribus export to the folder", r"sent: Folder SPR-COV_Brochure\.sla_2-3_In Progress\.pdf"),
    ("Scribus export to the server", r"sent: Quillon Brochure\.sla\.pdf"),
    ("Scribus document saved", r"doc: saved Brochure\.sla to .*"),
    ("overview ready", r"overview: ready"),
    ("overview address", r"overview: address http://127\.0\.0\.1:\d+/INDD_API\.asp\?username=designer"
                         r"&password=\*{8}&action=ValidateSession&cookie_session=1&ProjectGroupID=-1"),
    ("diagnostic log", r"alert information: Log file generated\."),
    ("sends arrived: server, Spring Cover", r"== Arrived at the server for Spring Cover \(project 101\):"),
    ("sends arrived: the Scribus PDF", r"Brochure\.sla\.pdf"),
    ("sends arrived: the send dialog's", r"Flyer\.pdf"),
    ("sends arrived: upload http", r"sample\.pdf"),
    ("sends arrived: folder", r"== Arrived in the folder sent:"),
    ("sends arrived: folder, Scribus's pages", r"SPR-COV_Brochure\.sla_2-3_In Progress\.pdf"),
    ("sends arrived: folder, named by the template", r"SPR-COV_Flyer_2-3_In Progress\.pdf"),
    ("status changes recorded", r"== Status changes the server recorded:"),
    ("status change asked", r"statuschange 101 2 1-2 designer \S+"),
    ("status change on opening", r"statuschange 101 4 1-4 designer \S+"),
    ("sends arrived: new project", r"== Arrived at the server for Summer Flyer .*\b303\):"),
    ("sends arrived: new project's document", r"Flyer\.pdf"),
    ("diagnostic log written", r"Summer Flyer_303_\d{8}_\d{6}\.log:"),
    ("diagnostic log lists the send", r"  Flyer\.indd"),
]
PASSWORD = "proof123"


def check(output, status):
    problems = []
    if status != 0:
        problems.append(f"the session ended with exit status {status}")
    lines = output.splitlines()
    at = 0
    for capability, pattern in EXPECTED:
        found = next((i for i in range(at, len(lines)) if re.fullmatch(pattern, lines[i])), None)
        if found is None:
            problems.append(f"{capability}: no line matching {pattern!r} after line {at + 1}")
        else:
            at = found + 1
    expected_alerts = {p for _, p in EXPECTED if p.startswith("alert ")}
    for line in lines:
        if re.match(r"alert (error|warning|caution)", line) and not any(re.fullmatch(p, line)
                                                                         for p in expected_alerts):
            problems.append(f"unexpected alert: {line}")
    if PASSWORD in output:
        problems.append("the login's password appears in the output")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    run = subprocess.run([sys.argv[1], sys.argv[2]], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                         timeout=240)
    problems = check(run.stdout + run.stderr, run.returncode)
    if problems:
        print(run.stdout)
        print(run.stderr, file=sys.stderr)
        for p in problems:
            print("FAILED: " + p)
        return 1
    print(f"the main job's session ran; {len(EXPECTED)} capability lines seen in order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
