"""A small client of the browser's DevTools protocol over python3-websocket:
start headless Chromium, send commands to one page, keep its events."""
import json
import os
import queue
import re
import shutil
import subprocess
import threading
import time
import urllib.request

import websocket


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Lines:
    """The lines a child prints on a pipe, read by a thread of their own, so
    that a wait for one is bounded even when the child prints nothing, and
    the child never blocks on a full pipe."""

    def __init__(self, stream):
        self.lines = queue.Queue()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            self.lines.put(line)
        self.lines.put(None)

    def expect(self, pattern, what, timeout=60):
        """The match of the first line from here on that matches `pattern`."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise AssertionError("%s not printed within %d s" % (what, timeout)) from None
            if line is None:
                raise AssertionError("the program ended before printing %s" % what)
            m = re.search(pattern, line)
            if m:
                return m


class Browser:
    # How long a command may take to be answered.
    ANSWER_SECONDS = 30

    def __init__(self, profile_dir, width=1280, height=800):
        exe = find_chromium()
        if not exe:
            raise RuntimeError("no chromium found")
        args = [exe, "--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + profile_dir,
                "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--disable-extensions",
                "--window-size=%d,%d" % (width, height), "--hide-scrollbars", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            port = Lines(self.proc.stderr).expect(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/",
                                                  "chromium's DevTools address").group(1)
            targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port, timeout=10))
            page = next(t for t in targets if t["type"] == "page")
            self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=self.ANSWER_SECONDS,
                                                  suppress_origin=True)
            self.next_id = 0
            self.events = []
            self.send("Page.enable")
            self.send("Runtime.enable")
        except BaseException:
            self.close()
            raise

    def send(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                raise AssertionError("chromium did not answer %s within %d s"
                                     % (method, self.ANSWER_SECONDS)) from None
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("script failed: %s\n%s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        # The condition is judged as JavaScript judges it: an element comes
        # back by value as {}, which Python would take for false.
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.eval("!!(%s)" % expression):
                return True
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + (what or expression))

    def screenshot(self, selector, path):
        rect = self.eval("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                         " return [r.left, r.top, r.width, r.height]; })()" % json.dumps(selector))
        import base64
        shot = self.send("Page.captureScreenshot", format="png",
                         clip={"x": rect[0], "y": rect[1], "width": rect[2], "height": rect[3], "scale": 1})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def close(self):
        try:
            self.ws.close()
        except Exception:  # not connected yet, or already gone
            pass
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
