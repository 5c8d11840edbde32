# Scribus › Script › Execute Script… (then Script › Recent Scripts): saves
# the current document and opens it in Quillon UI's host, qlhost, in the page
# of a running `qlhost --ui` when there is one, else in a new one whose page
# opens in the web browser.
#
# A running page is found through the file qlhost --ui keeps
# ($XDG_RUNTIME_DIR/quillonui/ui-address, else ~/.cache/quillonui/ui-address,
# readable by the user alone); the document goes to it as the command
# `doc open PATH` through the page's command endpoint, with the page's token.
# qlhost is $QL_QLHOST when set, else the qlhost beside this script's folder
# (where the product installs both), else qlhost on the PATH.
#
# Also runs outside Scribus for a saved file: python3 open_in_quillon.py FILE.sla
import json
import os
import shutil
import subprocess
import sys
import time
import urllib.error
import urllib.request
import webbrowser

try:
    import scribus
except ImportError:
    scribus = None

TITLE = "Open in Quillon"
# How long to wait for a new qlhost's page, and for a reply of a running one
# (opening a linked document may ask a question in the page first).
START_WAIT = 30.0
REPLY_WAIT = 600.0


def address_file():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    if runtime.startswith("/"):
        base = runtime
    else:
        cache = os.environ.get("XDG_CACHE_HOME", "")
        base = cache if cache.startswith("/") else os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "quillonui", "ui-address")


def read_address():
    """The running page's {pid, port, token, url}, or None."""
    try:
        with open(address_file(), encoding="utf-8") as f:
            text = f.read(4096)
    except OSError:
        return None
    fields = dict(line.split("=", 1) for line in text.splitlines() if "=" in line)
    try:
        pid, port = int(fields["pid"]), int(fields["port"])
        token = fields["token"]
    except (KeyError, ValueError):
        return None
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return None
    except PermissionError:
        pass
    return {"pid": pid, "port": port, "token": token, "url": fields.get("url", "")}


def command_line(path):
    if "\n" in path or "\r" in path:
        raise ValueError("the file's name holds a line break: %r" % path)
    return 'doc open "%s"' % path.replace("\\", "\\\\").replace('"', '\\"')


def post_command(address, line):
    """Runs one command line in the page; answers its status ("done",
    "failed", ...) or raises OSError when the page does not answer."""
    request = urllib.request.Request(
        "http://127.0.0.1:%d/api/command" % address["port"], data=line.encode("utf-8"), method="POST",
        headers={"X-QL-Token": address["token"], "Content-Type": "text/plain; charset=utf-8"})
    try:
        with urllib.request.urlopen(request, timeout=REPLY_WAIT) as reply:
            body = reply.read(65536)
    except urllib.error.HTTPError as e:
        return "refused (%d %s)" % (e.code, e.read(4096).decode("utf-8", "replace"))
    return json.loads(body.decode("utf-8")).get("status", "unknown")


def qlhost_program():
    if os.environ.get("QL_QLHOST"):
        return os.environ["QL_QLHOST"]
    here = os.path.dirname(os.path.realpath(sys.argv[0] if sys.argv and sys.argv[0] else __file__))
    beside = os.path.join(os.path.dirname(here), "qlhost")
    if os.access(beside, os.X_OK):
        return beside
    return shutil.which("qlhost")


def start_qlhost(path):
    """Starts `qlhost --ui` with the document opened; answers its page's
    address once it serves, or raises RuntimeError."""
    program = qlhost_program()
    if not program:
        raise RuntimeError("qlhost was not found: install Quillon UI or set QL_QLHOST")
    log_path = os.path.join(os.path.dirname(address_file()), "qlhost-ui.log")
    os.makedirs(os.path.dirname(log_path), mode=0o700, exist_ok=True)
    before = read_address()
    with open(log_path, "ab") as log:
        os.chmod(log_path, 0o600)
        child = subprocess.Popen([program, "--ui", "-e", command_line(path)], stdin=subprocess.DEVNULL,
                                 stdout=log, stderr=log, start_new_session=True, cwd=os.path.dirname(path))
    until = time.monotonic() + START_WAIT
    while time.monotonic() < until:
        address = read_address()
        if address and address["pid"] == child.pid and address != before:
            return address
        if child.poll() is not None:
            raise RuntimeError("qlhost ended (status %d); see %s" % (child.returncode, log_path))
        time.sleep(0.1)
    raise RuntimeError("qlhost did not serve its page within %d seconds; see %s" % (START_WAIT, log_path))


def open_in_quillon(path):
    """Answers a message for the designer."""
    path = os.path.abspath(path)
    address = read_address()
    if address:
        try:
            status = post_command(address, command_line(path))
        except OSError:
            address = None
        else:
            if status == "done":
                return "%s is open in Quillon UI's page." % os.path.basename(path)
            return "Quillon UI could not open %s: %s (its page tells why)." % (os.path.basename(path), status)
    address = start_qlhost(path)
    if address.get("url"):
        webbrowser.open(address["url"])
    return "%s is open in a new Quillon UI page." % os.path.basename(path)


def in_scribus():
    if not scribus.haveDoc():
        scribus.messageBox(TITLE, "Open a document first.", scribus.ICON_WARNING)
        return
    path = scribus.getDocName()
    if not path or not os.path.isabs(path) or not path.endswith(".sla"):
        path = scribus.fileDialog("Save the document for Quillon", "Scribus documents (*.sla)", "", False, True)
        if not path:
            return
        scribus.saveDocAs(path)
    else:
        scribus.saveDoc()
    try:
        message = open_in_quillon(path)
        scribus.messageBox(TITLE, message + "\n\nWhen Quillon UI changes the file (relinked pictures, "
                           "its record of your work), close it here and open it again.", scribus.ICON_INFORMATION)
    except (RuntimeError, ValueError, OSError) as e:
        scribus.messageBox(TITLE, "The document was saved but not opened in Quillon UI: %s" % e,
                           scribus.ICON_WARNING)


if __name__ == "__main__" or scribus is not None:
    if scribus is not None:
        in_scribus()
    elif len(sys.argv) == 2:
        try:
            print(open_in_quillon(sys.argv[1]))
        except (RuntimeError, ValueError, OSError) as e:
            print("open_in_quillon: %s" % e, file=sys.stderr)
            sys.exit(1)
    else:
        print("usage: open_in_quillon.py FILE.sla", file=sys.stderr)
        sys.exit(2)
