#!/usr/bin/env python3
# Stands in for Scribus with the export worker's protocol (file descriptors
# 3 and 4), to test how the host treats a worker that fails: its behaviour
# is $QL_FAKE_SCRIBUS, one of
#   exit       says it is ready, then ends at the first job
#   stuck      says it is ready, then never answers a job
#   garbage    answers every job with a result that is no JSON
#   fail       answers every job with {"ok": false, "reason": $QL_FAKE_REASON}
#   ok         writes "%PDF-1.4 fake" as the PDF and answers success
# It writes its process id to $QL_FAKE_PID_FILE when that is set.
import json
import os
import sys
import time

mode = os.environ.get("QL_FAKE_SCRIBUS", "ok")
if os.environ.get("QL_FAKE_PID_FILE"):
    with open(os.environ["QL_FAKE_PID_FILE"], "w") as f:
        f.write(str(os.getpid()))
if sys.argv[1:4] != ["-g", "-ns", "-py"] or len(sys.argv) != 5:
    sys.stderr.write("fake scribus: unexpected arguments %r\n" % sys.argv[1:])
    sys.exit(2)
if os.environ.get("QT_QPA_PLATFORM") != "offscreen":
    sys.stderr.write("fake scribus: not offscreen\n")
    sys.exit(2)
jobs = os.fdopen(3, "r")
replies = os.fdopen(4, "w")
replies.write("ready\n")
replies.flush()
for line in jobs:
    path = line.rstrip("\n")[len("job "):]
    with open(path) as f:
        job = json.load(f)
    if mode == "exit":
        sys.stderr.write("fake scribus: ended at a job\n")
        sys.exit(0)
    if mode == "stuck":
        time.sleep(600)
    if mode == "garbage":
        with open(job["result"], "w") as f:
            f.write("{not json")
    elif mode == "fail":
        with open(job["result"], "w") as f:
            json.dump({"ok": False, "reason": os.environ.get("QL_FAKE_REASON", "")}, f)
    else:
        with open(job["pdf"], "w") as f:
            f.write("%PDF-1.4 fake " + json.dumps(job["pages"]))
        with open(job["result"], "w") as f:
            json.dump({"ok": True, "reason": "", "pages": len(job["pages"])}, f)
    replies.write("done %s\n" % job["id"])
    replies.flush()
