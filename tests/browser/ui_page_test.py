#!/usr/bin/env python3
"""The web page of `qlhost --ui` in headless Chromium, driven through the
DevTools protocol: the main job's story in the page alone, the token and
Host checks, a project name with markup shown as text. With --images DIR it
also writes the README's pictures (panel, send dialog, preferences).

usage: ui_page_test.py BIN_DIR SAMPLES_DIR [--images DIR]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import cdp  # noqa: E402
except ImportError as e:
    sys.exit("ui_page_test: %s: this test needs python3-websocket (scripts/deps.sh installs it)" % e)

BIN_DIR = SAMPLES_DIR = IMAGES_DIR = None
MARKUP_NAME = "<img src=x onerror=alert(1)>"


def stop(proc):
    """Ends a child that is still running: asked first, then killed."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(10)


class UiPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Each part is stopped by a class cleanup, which runs also when a later part does not start.
        cls.dir = tempfile.mkdtemp(prefix="qlui-")
        cls.addClassCleanup(shutil.rmtree, cls.dir, ignore_errors=True)
        cls.server_data = server_data = os.path.join(cls.dir, "server")
        shutil.copytree(os.path.join(SAMPLES_DIR, "server"), server_data)
        with open(os.path.join(server_data, "data.txt"), "a") as f:
            f.write("project 199 3 1,2,3,4 1-4 %s | MARKUP\n" % MARKUP_NAME)
        cls.server = subprocess.Popen([os.path.join(BIN_DIR, "qlserver"), "--data", server_data, "--port", "0"],
                                      stdout=subprocess.PIPE, text=True)
        cls.addClassCleanup(stop, cls.server)
        cls.server_url = cdp.Lines(cls.server.stdout).expect(r"(http://127\.0\.0\.1:\d+)",
                                                             "qlserver's address").group(1)
        home = os.path.join(cls.dir, "home")
        os.makedirs(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        cls.work = os.path.join(cls.dir, "work")
        os.makedirs(cls.work)
        cls.flyer = os.path.join(cls.work, "Flyer.indd")
        # qlhost's standard error (and a sanitizer's report) is shown when a step fails.
        cls.host_errors = os.path.join(cls.dir, "qlhost.err")
        with open(cls.host_errors, "w") as errors:
            cls.host = subprocess.Popen(
                [os.path.join(BIN_DIR, "qlhost"), "--password-store", "file", "--ui", "0",
                 "-e", "prefs set ServerURL " + cls.server_url,
                 "-e", "prefs set ChangeStatusOnOpen 1", "-e", "prefs set ChangeStatusTo Approved",
                 "-e", "doc new Flyer.indd 4", "-e", "doc save " + cls.flyer],
                stdout=subprocess.PIPE, stderr=errors, text=True, env=env, cwd=cls.work)
        cls.addClassCleanup(stop, cls.host)
        cls.host_lines = cdp.Lines(cls.host.stdout)
        cls.address = cls.host_lines.expect(r"^ui: (http://\S+)", "the page's address").group(1)
        cls.port = int(re.search(r":(\d+)/", cls.address).group(1))
        cls.token = cls.address.split("token=")[1]
        cls.browser = cdp.Browser(os.path.join(cls.dir, "chromium"))
        cls.addClassCleanup(cls.browser.close)
        cls.browser.send("Page.navigate", url=cls.address)
        cls.browser.wait_for("document.body && document.body.dataset.ready === 'yes'", what="the page")

    # --- helpers -----------------------------------------------------------
    def js(self, expression):
        return self.browser.eval(expression)

    def wait(self, expression, what=None, timeout=30):
        try:
            return self.browser.wait_for(expression, timeout, what)
        except AssertionError:
            # What qlhost printed tells why.
            print(self.js("[...document.querySelectorAll('#events li')].map(l => l.textContent).join('\\n')"),
                  file=sys.stderr)
            print("qlhost's standard error:\n" + self.errors(), file=sys.stderr)
            print("page ready:", self.js("document.body.dataset.ready"),
                  [e for e in self.browser.events if e["method"] == "Runtime.exceptionThrown"][:2], file=sys.stderr)
            raise

    def wait_until(self, condition, what, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)

    def errors(self):
        with open(self.host_errors, errors="replace") as f:
            return f.read()[-20000:]

    def front(self, role):
        return "document.querySelector('#dialogs .front [data-role=%s]')" % json.dumps(role)

    def type_into(self, role, text):
        # As a user replaces a box's text: focus it and select what it holds.
        self.js("%s.querySelector('input').focus()" % self.front(role))
        self.js("%s.querySelector('input').select()" % self.front(role))
        self.browser.send("Input.insertText", text=text)
        self.js("%s.querySelector('input').blur()" % self.front(role))

    def choose(self, role, item_text):
        self.js("(() => { const s = %s.querySelector('select');"
                " s.selectedIndex = [...s.options].findIndex(o => o.textContent === %s);"
                " s.dispatchEvent(new Event('change')); })()" % (self.front(role), json.dumps(item_text)))

    def click(self, expression):
        self.js("(%s).click()" % expression)

    def mouse_click(self, expression):
        """Clicks the element as the mouse does (it takes the focus, unlike click())."""
        x, y = self.js("(() => { const r = (%s).getBoundingClientRect();"
                       " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % expression)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def row(self, name):
        return ("[...document.querySelectorAll('#panel .row')].find(r => r.querySelector('.name').textContent === %s)"
                % json.dumps(name))

    def dialog_open(self, title):
        return "[...document.querySelectorAll('#dialogs .dialog')].some(d => d.dataset.title === %s)" % json.dumps(title)

    def output_mark(self):
        """Where the lines qlhost prints from now on begin (for output_has)."""
        return self.js("document.querySelectorAll('#events li').length")

    def output_has(self, text, since):
        """Whether a line qlhost has printed since the mark `since` holds TEXT."""
        return ("[...document.querySelectorAll('#events li')].slice(%d).some(l => l.textContent.includes(%s))"
                % (since, json.dumps(text)))

    def expand_to(self, *names):
        for name in names:
            self.wait(self.row(name), "row " + name)
            if not self.js("%s.querySelector('.expander').textContent === '▾'" % self.row(name)):
                self.click("%s.querySelector('.expander')" % self.row(name))
                self.wait("%s.querySelector('.expander').textContent === '▾'" % self.row(name), name + " expanded")

    def panel_button(self, text):
        return "[...document.querySelectorAll('#panel button')].find(b => b.textContent === %s)" % json.dumps(text)

    progress_hidden = ("[...document.querySelectorAll('#panel .kind-progressbar')]"
                       ".every(p => p.classList.contains('hidden-frame'))")

    def action(self, name):
        """The item NAME of the application's menus in the page's bar."""
        return "[...document.querySelectorAll('#actions .item')].find(b => b.textContent === %s)" % json.dumps(name)

    def panel_text_has(self, text):
        return ("[...document.querySelectorAll('#panel .kind-statictext')].some(t => t.textContent.includes(%s))"
                % json.dumps(text))

    def run_command(self, command_line):
        """Types COMMAND_LINE into the page's command box and submits it."""
        self.js("document.getElementById('command-line').value = %s" % json.dumps(command_line))
        self.js("document.getElementById('command').requestSubmit()")

    def press_action(self, name):
        """Opens the application's menu that holds the plug-in action NAME and chooses it."""
        button = self.action(name)
        self.wait("%s && !(%s).disabled" % (button, button), "the action " + name)
        self.mouse_click("(%s).closest('.menu').querySelector('.menu-title')" % button)
        self.wait("(%s).offsetParent !== null" % button, "the menu holding " + name)
        self.mouse_click(button)
        self.wait("(%s).offsetParent === null" % button, "the menu closed")

    def start_slow_send(self, status, delay_ms, screenshot=False):
        """Sends the front document to the project selected in the panel with
        STATUS; the server holds the transfer DELAY_MS milliseconds, so the
        upload is still running (its progress bar in view) on return."""
        self.click(self.panel_button("Upload"))
        self.wait("document.querySelector('#dialogs .front [data-role=status]')", "the send dialog")
        self.choose("status", status)
        if screenshot:
            self.browser.screenshot("#dialogs .front", os.path.join(IMAGES_DIR, "ui-send.png"))
        urllib.request.urlopen("%s/_qlserver/fault?mode=delay:%d&count=1&path=/indd_filetransfer.asp"
                               % (self.server_url, delay_ms), timeout=10).read()
        self.click("%s.querySelector('button')" % self.front("ok"))
        self.wait("!(%s)" % self.progress_hidden, "the progress bar")

    def server_log(self):
        """The server's access log: one line per request, written when it ends."""
        with open(os.path.join(self.server_data, "access.log"), errors="replace") as f:
            return f.read().splitlines()

    def stored_count(self):
        return sum("stored uploads/" in entry for entry in self.server_log())

    def uploaded_files(self):
        """The names of the files the server has stored from uploads."""
        found = []
        for _, _, files in os.walk(os.path.join(self.server_data, "uploads")):
            found.extend(files)
        return sorted(found)

    def request(self, path, headers=None):
        req = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), headers=headers or {})
        try:
            with urllib.request.urlopen(req, timeout=10) as res:
                return res.status, res.read()
        except urllib.error.HTTPError as e:
            return e.code, e.read()

    # --- tests (run in name order: the story goes on from one to the next) ---
    def test_1_requests_without_the_token_are_refused(self):
        for path, headers in [("/", {}), ("/api/snapshot", {}), ("/?token=" + "0" * 32, {}),
                              ("/api/snapshot?token=" + self.token[:-1], {}),
                              ("/api/snapshot?token=" + self.token, {"Host": "attacker.example:%d" % self.port})]:
            self.assertEqual(self.request(path, headers), (403, b""), path)
        self.assertEqual(self.request("/api/snapshot", {"X-QL-Token": self.token})[0], 200)

    def test_2_log_in_through_the_preferences_dialog(self):
        self.press_action("Quillon Preferences...")
        self.wait(self.dialog_open("Preferences"), "the Preferences dialog")
        self.type_into("username", "designer")
        self.type_into("password", "proof123")
        self.wait("%s.querySelector('input').placeholder === '********'" % self.front("password"), "password set")
        if IMAGES_DIR:
            self.browser.screenshot("#dialogs .front", os.path.join(IMAGES_DIR, "ui-preferences.png"))
        self.click("%s.querySelector('button')" % self.front("ok"))
        self.wait("!(%s)" % self.dialog_open("Preferences"), "the Preferences dialog closed")

    def test_3_refresh_and_select_a_project_markup_as_text(self):
        self.click("document.getElementById('panel-toggle')")
        self.wait("document.querySelector('#panel .kind-treeview')", "the panel")
        self.click(self.panel_button("Refresh"))
        self.expand_to("Magazines", "Summer Issue")
        self.wait(self.row(MARKUP_NAME), "the project named with markup")
        self.assertEqual(self.js("document.querySelectorAll('img').length"), 0)
        self.assertFalse([e for e in self.browser.events if e["method"] == "Page.javascriptDialogOpening"])
        # Folded again, so that the README's picture of the panel shows the samples only.
        self.click("%s.querySelector('.expander')" % self.row("Summer Issue"))
        self.wait("!(%s)" % self.row(MARKUP_NAME), "Summer Issue folded")
        self.expand_to("Spring Issue")
        self.click(self.row("Spring Cover"))
        self.wait("%s.classList.contains('selected')" % self.row("Spring Cover"), "Spring Cover selected")
        upload = self.panel_button("Upload")
        self.wait("!(%s).disabled" % upload, "Upload enabled")
        self.assertEqual(self.js("(%s).title" % upload), "Upload")

    def test_4_send_a_document_with_the_progress_visible(self):
        self.assertTrue(self.js(self.progress_hidden), "the progress bar before the send")
        self.start_slow_send("First Proof", delay_ms=1500, screenshot=bool(IMAGES_DIR))
        if IMAGES_DIR:
            # With the panel's menu open: Cancel Upload is enabled while the upload runs.
            title = "document.querySelector('#panel-menu .menu-title')"
            self.mouse_click(title)
            self.wait("document.querySelector('#panel-menu .menu-items').offsetParent !== null", "the panel's menu")
            self.browser.screenshot("#panel-pane", os.path.join(IMAGES_DIR, "ui-panel.png"))
            self.mouse_click(title)
        self.wait(self.progress_hidden, "the upload's end", timeout=60)
        self.wait("!(%s).disabled" % self.panel_button("Upload"), "Upload enabled again")
        self.assertEqual(self.uploaded_files(), ["Flyer.pdf"])

    def test_5_answer_the_status_question_when_the_linked_document_opens(self):
        self.click("document.querySelector('[data-doc=save]')")
        self.click("document.querySelector('[data-doc=close]')")
        self.wait("document.querySelectorAll('#documents li').length === 0", "Flyer.indd closed")
        self.js("document.getElementById('doc-arg').value = %s" % json.dumps(self.flyer))
        printed = self.output_mark()
        self.click("document.querySelector('[data-doc=open]')")
        self.wait("!document.getElementById('question-layer').hidden", "the status question")
        self.assertIn("Approved", self.js("document.getElementById('question-text').textContent"))
        self.click("document.querySelector('#question-buttons .default')")
        self.wait("document.getElementById('question-layer').hidden", "the question answered")
        self.wait(self.output_has("answer: ", printed), "the answer printed")
        self.wait("document.querySelectorAll('#documents li').length === 1", "Flyer.indd open")

    def test_6_cancel_an_upload_and_send_it_again_from_the_outbox(self):
        self.assertTrue(self.js("(%s).disabled" % self.action("Cancel Upload")), "Cancel Upload with no upload")
        logged = len(self.server_log())
        self.start_slow_send("First Proof", delay_ms=2500)
        self.press_action("Cancel Upload")
        self.wait(self.progress_hidden, "the progress bar hidden after the cancel", timeout=10)
        self.wait(self.panel_text_has("Upload cancelled."), "the panel's text after the cancel")
        self.wait("(%s).disabled" % self.action("Cancel Upload"), "Cancel Upload disabled again")
        # The server ends the held request when its delay is over. Whether it
        # stored the file depends on how much of the small PDF was already on
        # its way when the cancel came, which a busy machine changes; the
        # retry below is counted from here.
        self.wait_until(lambda: any("fault=delay:2500" in e for e in self.server_log()[logged:]),
                        "the cancelled request's end")
        stored = self.stored_count()

        printed = self.output_mark()
        self.run_command("outbox list")
        self.wait(self.output_has("outbox: ", printed) + " && " + self.output_has("Flyer.pdf", printed),
                  "the outbox's entry")
        printed = self.output_mark()
        self.press_action("Retry Failed Sends")
        self.wait(self.output_has("sent: Quillon Flyer.pdf", printed), "the retried send's confirmation", timeout=60)
        self.wait(self.panel_text_has("Sent to Quillon: Flyer.pdf"), "the panel's text after the retry")
        self.assertEqual(self.stored_count(), stored + 1, "\n".join(self.server_log()[-6:]))

    def test_7_the_check_before_sending_and_go_back(self):
        self.click(self.panel_button("Upload"))
        self.wait(self.front("rangebox"), "the send dialog")
        title = self.js("document.querySelector('#dialogs .front').dataset.title")
        # The radio button keeps the focus after the click and shows its new state.
        self.mouse_click("%s.querySelector('input')" % self.front("range"))
        self.wait("%s.querySelector('input').checked" % self.front("range"), "Range chosen")
        self.type_into("rangebox", "2-9")
        self.wait("%s.querySelector('input').value === '2-9'" % self.front("rangebox"), "the range typed")
        self.click("%s.querySelector('button')" % self.front("ok"))
        self.wait("!document.getElementById('question-layer').hidden", "the check's question")
        if IMAGES_DIR:
            self.browser.screenshot("#question", os.path.join(IMAGES_DIR, "ui-check.png"))
        self.assertIn("2-9", self.js("document.getElementById('question-text').textContent"))
        self.click("[...document.querySelectorAll('#question-buttons button')].find(b => b.textContent === 'Go Back')")
        self.wait("document.getElementById('question-layer').hidden", "the question answered")
        self.wait(self.front("rangebox"), "the send dialog still open")
        self.assertEqual(self.js("document.querySelector('#dialogs .front').dataset.title"), title)
        self.click("%s.querySelector('button')" % self.front("cancel"))
        self.wait("!(%s)" % self.dialog_open(title), "the send dialog closed")

    def test_8_a_new_project_for_a_send_to_a_group_then_reopen_from_the_popup(self):
        self.click(self.row("Summer Issue"))
        self.wait("%s.classList.contains('selected')" % self.row("Summer Issue"), "Summer Issue selected")
        self.click(self.panel_button("Upload"))
        # Flyer.indd is linked to Spring Cover: the project choice comes first, then the new project's name.
        self.wait(self.front("choice"), "the project choice")
        self.click("%s.querySelector('button')" % self.front("ok"))
        self.wait(self.front("projectname"), "the new-project dialog")
        self.type_into("projectname", "Summer Flyer")
        self.wait("%s.querySelector('input').value === 'Summer Flyer'" % self.front("projectname"), "the name typed")
        self.click("%s.querySelector('button')" % self.front("ok"))
        self.wait(self.front("status"), "the send dialog for the new project")
        self.wait("%s.classList.contains('selected')" % self.row("Summer Flyer"), "Summer Flyer selected")
        self.choose("status", "First Proof")
        printed = self.output_mark()
        self.click("%s.querySelector('button')" % self.front("ok"))
        # The send's own confirmation (earlier sends printed the same line): the document is recorded as sent.
        self.wait(self.output_has("sent: Quillon Flyer.pdf", printed), "the send to Summer Flyer", timeout=60)
        # Closed, Flyer.indd opens again from the right-click popup of the documents sent to Summer Flyer.
        self.click("document.querySelector('[data-doc=close]')")
        self.wait("document.querySelectorAll('#documents li').length === 0", "Flyer.indd closed")
        self.js("%s.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, clientX: 120, clientY: 150}))"
                % self.row("Summer Flyer"))
        item = "[...document.querySelectorAll('#menu .item')].find(i => i.textContent === 'Flyer.indd')"
        self.wait("!document.getElementById('menu').hidden && %s" % item, "the popup of sent documents")
        self.click(item)
        self.wait("document.querySelectorAll('#documents li').length === 1", "Flyer.indd opened from the popup")

    def test_9_quit_from_the_page(self):
        self.click("document.getElementById('quit')")
        try:
            status = self.host.wait(30)
        except subprocess.TimeoutExpired:
            self.fail("qlhost did not end within 30 s of Quit\n" + self.errors())
        self.assertEqual(status, 0, self.errors())


if __name__ == "__main__":
    args = sys.argv[1:]
    if "--images" in args:
        at = args.index("--images")
        IMAGES_DIR = os.path.abspath(args[at + 1])
        os.makedirs(IMAGES_DIR, exist_ok=True)
        del args[at:at + 2]
    BIN_DIR, SAMPLES_DIR = os.path.abspath(args[0]), os.path.abspath(args[1])
    if not cdp.find_chromium():
        sys.exit("ui_page_test: Chromium is not installed: this test needs the chromium package"
                 " (scripts/deps.sh installs it)")
    unittest.main(argv=[sys.argv[0]], verbosity=2)
