#!/usr/bin/python3
"""Walks the application as a screen reader meets it.

Started by run.sh on a private session bus and a virtual display. Starts the
accessibility bus, the reference service and the real application with a
family of three in a throw-away home, then, on each tab, walks the
accessibility tree and presses Tab through a whole cycle. It fails on an
actionable element without a name, one that Tab never reaches, a Tab that
loses the focus, and a visible text that the tree does not carry. It also
moves through a score matrix and a heat map by the arrow keys and opens and
closes a detail sheet from the keyboard.
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

FAMILY = {
    "members": [
        {"id": "m1", "name": "Meenakshi Sundaram", "dob": "1978-03-14", "tob": "06:45",
         "city": "Chennai", "premises": {}},
        {"id": "m2", "name": "Asha Verma", "dob": "1984-07-09", "tob": "07:05",
         "city": "Mumbai", "premises": {}},
        {"id": "m3", "name": "Ravi Kumar", "dob": "2008-01-20", "tob": "", "city": "Kolkata",
         "premises": {}},
    ],
    "business": {"name": "Verma Traders", "mobile": "9876543210", "pan": "ABCDE1234F",
                 "gst": "27ABCDE1234F1Z5", "domain": "verma.in", "head": 0},
}

# Roles whose objects a user operates; the rest are actionable when they
# offer a press, toggle or menu action.
OPERATED_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box",
                  "menu item", "page tab", "link", "entry", "password text", "spin button",
                  "slider", "button"}
OPERATING_ACTIONS = {"press", "toggle", "showmenu", "activate", "click"}
# The descriptions of controls that are disabled for a reason. The toolkit
# still reports such controls as enabled, so the reason is what tells them
# apart; Tab rightly passes them by.
UNAVAILABLE_REASONS = {"Add a family member first", "A family has at most 10 members.", "Not available yet"}

# Texts each tab shows that the tree must carry, matched without case.
TEXTS = {
    "Family": [
        "Family Kalvora · Family",
        "Individual & Collective Family Kalvora",
        "Add each family member. Every member is scored out of 10",
        "Family members (3/10)",
        "Business & Brand Alignment",
        "Your family’s details stay on this device",
        "Meenakshi Sundaram",
    ],
    "Kalvora": [
        "Family Kalvora · Kalvora",
        "Collective Family Kalvora",
        "Over-all Scores of each Person (out of 10)",
        "Your Reading",
        "Colour Guide",
        "Deeper shade = stronger score.",
        "Nadi Jyotish is on hold",
    ],
    "Forecast": [
        "Family Kalvora · Forecast",
        "One-Month Daily Forecast · ",
        "Brighter squares are stronger days",
        "low → strong",
    ],
}

KEYS = {"Tab": 0xFF09, "BackTab": 0xFE20, "Shift": 0xFFE1, "Return": 0xFF0D, "space": 0x20,
        "Escape": 0xFF1B, "BackSpace": 0xFF08, "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54}


class Failure(Exception):
    pass


def log(*parts):
    print(*parts, flush=True)


def wait_for(predicate, timeout, what, step=0.1):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        pump(step)


def pump(seconds):
    """Lets the GLib main context deliver accessibility events."""
    from gi.repository import GLib
    ctx = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while ctx.pending():
            ctx.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def focus_window():
    """Gives the window under the pointer the keyboard focus, as a window
    manager would on a click; the virtual display runs none."""
    import ctypes
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_int]
    x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(None)
    if not dpy:
        raise Failure("no X display")
    root = x.XDefaultRootWindow(dpy)
    # The window opens at (10, 10), 1280 by 720.
    x.XWarpPointer(dpy, 0, root, 0, 0, 0, 0, 640, 360)
    r, child = ctypes.c_ulong(), ctypes.c_ulong()
    ints = [ctypes.c_int() for _ in range(4)]
    mask = ctypes.c_uint()
    x.XQueryPointer(dpy, root, ctypes.byref(r), ctypes.byref(child), *[ctypes.byref(i) for i in ints],
                    ctypes.byref(mask))
    if child.value:
        x.XSetInputFocus(dpy, child.value, 2, 0)  # RevertToParent, CurrentTime
        x.XFlush(dpy)
    x.XCloseDisplay(dpy)
    return bool(child.value)


def save_screen(path, x0=10, y0=10, width=1280, height=720):
    """Writes the window's part of the virtual display to a PNG file."""
    import ctypes
    import struct
    import zlib

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(None)
    image = x.XGetImage(dpy, x.XDefaultRootWindow(dpy), x0, y0, width, height, 0xFFFFFFFF, 2).contents
    stride = image.bytes_per_line
    raw = ctypes.string_at(image.data, stride * height)
    rows = []
    for y in range(height):
        line = raw[y * stride:y * stride + width * 4]
        # BGRX to RGB.
        rgb = bytearray(width * 3)
        rgb[0::3] = line[2::4]
        rgb[1::3] = line[1::4]
        rgb[2::3] = line[0::4]
        rows.append(b"\0" + bytes(rgb))
    x.XCloseDisplay(dpy)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


class Session:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="kalvora-a11y-")
        self.procs = []
        self.problems = []

    # -- processes ---------------------------------------------------------

    def start(self):
        self.procs.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        from gi.repository import Gio
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def a11y_bus():
            try:
                reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                      None, None, Gio.DBusCallFlags.NONE, 1000, None)
                return reply.unpack()[0]
            except Exception:
                return None
        wait_for(a11y_bus, 10, "the accessibility bus")

        svc_log = os.path.join(self.work, "service.log")
        with open(svc_log, "w") as out:
            self.procs.append(subprocess.Popen(
                [os.path.join(self.args.bin, "kalvora_refservice"), "--port", "0", "--data",
                 os.path.join(self.work, "svc")], stdout=out, stderr=subprocess.STDOUT))

        def port():
            with open(svc_log) as f:
                m = re.search(r"listening on [0-9.]+:(\d+)", f.read())
            return m and m.group(1)
        origin = "http://127.0.0.1:" + wait_for(port, 20, "the reference service")

        home = os.path.join(self.work, "home")
        data = os.path.join(home, ".local", "share", "ORVELA", "kalvora")
        os.makedirs(data)
        db = sqlite3.connect(os.path.join(data, "preferences.sqlite"))
        db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
        family = self.args.empty and {"members": [], "business": {}} or FAMILY
        db.execute("INSERT OR REPLACE INTO prefs VALUES('kalvora.family', ?)", (json.dumps(json.dumps(family)),))
        db.execute("INSERT OR REPLACE INTO prefs VALUES('app_lang', ?)", (json.dumps(self.args.lang),))
        db.commit()
        db.close()

        env = {k: v for k, v in os.environ.items()
               if k in ("PATH", "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "LANG", "LC_ALL")}
        env.update({
            "HOME": home,
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.work, "run"),
            "TMPDIR": os.path.join(self.work, "tmp"),
            "KALVORA_SERVICE_ORIGIN": origin,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "QT_LOGGING_RULES": "qt.qpa.*=false",
        })
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        os.makedirs(env["TMPDIR"])
        self.app_log = os.path.join(self.work, "app.log")
        with open(self.app_log, "w") as out:
            self.app_proc = subprocess.Popen([os.path.join(self.args.bin, "kalvora_desktop")], env=env,
                                             stdout=out, stderr=subprocess.STDOUT)
        self.procs.append(self.app_proc)

        import pyatspi
        self.pyatspi = pyatspi
        self.focus = None
        self.focus_seq = 0
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        self.app = wait_for(self.find_app, 30, "the application on the accessibility bus", 0.25)
        wait_for(focus_window, 30, "the window", 0.25)
        # The window and its first page.
        wait_for(lambda: self.find(lambda o: o.role == "page tab" or o.role == "push button" and o.name == "Family"), 30,
                 "the navigation entries", 0.25)

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            try:
                child = desktop.getChildAtIndex(i)
                if child is not None and child.get_process_id() == self.app_proc.pid:
                    return child
            except Exception:
                pass
        if self.app_proc.poll() is not None:
            raise Failure("the application ended early:\n" + open(self.app_log).read())
        return None

    # -- the tree ----------------------------------------------------------

    def on_focus(self, event):
        if event.detail1:
            self.focus = event.source
            self.focus_seq += 1

    def walk(self):
        """Every object of the application, as Node records."""
        nodes = []

        def visit(acc, depth, parent):
            try:
                node = Node(acc, parent)
            except Exception as e:
                log("  (skipped an object: %s)" % e)
                return
            nodes.append(node)
            if depth > 80:
                return
            try:
                count = acc.childCount
            except Exception as e:
                log("  (no children read: %s)" % e)
                return
            for i in range(count):
                try:
                    child = acc.getChildAtIndex(i)
                except Exception as e:
                    log("  (child %d not read: %s)" % (i, e))
                    continue
                if child is not None:
                    visit(child, depth + 1, node)
        visit(self.app, 0, None)
        return nodes

    def find(self, predicate):
        for n in self.walk():
            if n.visible and predicate(n):
                return n
        return None

    def settle(self, timeout=30):
        """Walks until two walks a moment apart find the same objects."""
        last = None
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            nodes = self.walk()
            sig = [(n.role, n.name) for n in nodes]
            if sig == last:
                return nodes
            last = sig
            pump(0.6)
        raise Failure("the page did not settle")

    # -- keys --------------------------------------------------------------

    def key(self, name, shift=False):
        reg = self.pyatspi.Registry
        if shift:
            reg.generateKeyboardEvent(KEYS["Shift"], None, self.pyatspi.KEY_SYM | 0)
        reg.generateKeyboardEvent(KEYS[name], None, self.pyatspi.KEY_SYM)
        if shift:
            reg.generateKeyboardEvent(KEYS["Shift"], None, self.pyatspi.KEY_RELEASE)

    def press_and_follow(self, name, shift=False, timeout=1.5):
        """Presses a key and returns the object that then has the focus, or
        None when the focus did not move."""
        seq = self.focus_seq
        self.key(name, shift)
        end = time.monotonic() + timeout
        while self.focus_seq == seq and time.monotonic() < end:
            pump(0.02)
        pump(0.05)
        return self.focus if self.focus_seq != seq else None

    # -- checks ------------------------------------------------------------

    def problem(self, text):
        log("  FAIL " + text)
        self.problems.append(text)

    def check_page(self, tab):
        log("== " + tab)
        nav = self.find(lambda o: o.name == tab and o.role in ("push button", "page tab"))
        if nav is None:
            raise Failure("no navigation entry " + tab)
        # Through the keyboard, as a user without a mouse changes tabs.
        nav.acc.queryComponent().grabFocus()
        pump(0.2)
        self.key("space")
        pump(0.5)
        # The sections of a long page are made over a few frames.
        try:
            wait_for(lambda: self.missing_texts(tab, self.walk()) == [], 20, "the page's texts", 0.5)
        except Failure:
            pass
        nodes = self.settle()
        # What lies outside the scrolled part of a page is not "visible" to
        # AT-SPI any more than what is hidden, so names are asked of all,
        # and Tab must reach what the window shows.
        for n in nodes:
            if n.actionable and not n.name.strip():
                self.problem("%s: unnamed %s at %s" % (tab, n.role, n.where()))
        for text in self.missing_texts(tab, nodes):
            self.problem("%s: the text %r is not in the tree" % (tab, text))
        current = [n for n in nodes if n.name in ("Family", "Kalvora", "Forecast") and n.actionable and n.chosen
                   and n.visible]
        if [n.name for n in current] != [tab]:
            self.problem("%s: the current tab is told as %r" % (tab, [n.name for n in current]))
        if tab == "Forecast":
            segments = [n for n in nodes if n.actionable and n.name in ("Month", "Year", "50 years")]
            if sorted(n.name for n in segments) != ["50 years", "Month", "Year"]:
                self.problem("Forecast: the span segments are %r" % [n.name for n in segments])
            if [n.name for n in segments if n.chosen] != ["Month"]:
                self.problem("Forecast: the chosen span is told as %r" % [n.name for n in segments if n.chosen])

        actionable = [n for n in nodes if n.actionable and n.visible]
        log("  %d objects, %d actionable on screen" % (len(nodes), len(actionable)))
        reached = self.tab_cycle(tab, len(actionable))
        for n in reached:
            if not n.name.strip():
                self.problem("%s: Tab reaches an unnamed %s" % (tab, n.role))
        reached_keys = {n.key for n in reached}
        for n in actionable:
            if n.key not in reached_keys and n.description not in UNAVAILABLE_REASONS:
                self.problem("%s: Tab never reaches %s %r at %s" % (tab, n.role, n.name, n.where()))
        log("  reached by Tab: %d" % len(reached_keys))
        return nodes, reached

    @staticmethod
    def missing_texts(tab, nodes):
        names = [n.name.lower() for n in nodes] + [n.description.lower() for n in nodes]
        return [text for text in TEXTS.get(tab, []) if not any(text.lower() in name for name in names)]

    def tab_cycle(self, tab, actionable):
        """Presses Tab until the focus comes back to where it began."""
        order = []
        first = None
        for _ in range(3 * actionable + 60):
            acc = self.press_and_follow("Tab")
            if acc is None:
                last = order[-1].describe() if order else "the start"
                self.problem("%s: Tab after %s moves the focus nowhere" % (tab, last))
                break
            node = Node(acc, None)
            if node.role in ("frame", "window", "filler", "application") or not node.name and not node.actionable:
                self.problem("%s: focus lost after %s (now on %s)" % (
                    tab, order[-1].describe() if order else "the start", node.describe()))
            if first is not None and node.key == first.key:
                break
            if first is None:
                first = node
            order.append(node)
        else:
            self.problem("%s: Tab did not come back to where it began" % tab)
        return order

    def check_grid(self, tab, pattern, steps):
        """Tabs to the first grid whose name matches, moves in it by the
        arrow keys and opens and closes its sheet."""
        grid = None
        for _ in range(200):
            acc = self.press_and_follow("Tab")
            if acc is None:
                break
            node = Node(acc, None)
            if re.match(pattern, node.name):
                grid = node
                break
        if grid is None:
            self.problem("%s: Tab reaches no grid named like %r" % (tab, pattern))
            return
        log("  grid: " + grid.name)
        for step in steps:
            before = grid.acc.name
            self.key(step)
            pump(0.3)
            after = grid.acc.name
            if not re.match(pattern, after) or after == before:
                self.problem("%s: %s in the grid gives %r after %r" % (tab, step, after, before))
            log("  %s -> %s" % (step, after))
        self.key("Return")
        dialog = None
        end = time.monotonic() + 5
        while dialog is None and time.monotonic() < end:
            pump(0.2)
            dialog = self.find(lambda o: o.role == "dialog")
        if dialog is None:
            self.problem("%s: Enter on the grid opens no sheet" % tab)
            return
        log("  sheet: %r" % dialog.name)
        if not dialog.name.strip():
            self.problem("%s: the detail sheet has no name" % tab)
        inside = [n for n in self.walk() if n.visible and n.within(dialog)]
        for n in inside:
            if n.actionable and not n.name.strip():
                self.problem("%s: unnamed %s in the sheet" % (tab, n.role))
        if not any(n.role in ("heading", "static", "label") and n.name for n in inside):
            self.problem("%s: the sheet's texts are not in the tree" % tab)
        acc = self.press_and_follow("Escape")
        pump(0.5)
        focused = acc or self.focus
        if focused is None or Node(focused, None).key != grid.key:
            self.problem("%s: closing the sheet does not bring the focus back to the grid (now on %s)"
                         % (tab, Node(focused, None).describe() if focused else "nothing"))


    # -- a keyboard-only walk from an empty family to a day's sheet ----------

    def tab_to(self, what, predicate, limit=80):
        """Presses Tab until the focus is on an object that matches."""
        seen = []
        for _ in range(limit):
            acc = self.press_and_follow("Tab")
            if acc is not None:
                try:
                    node = Node(acc, None)
                except Exception:
                    # Gone already: the page it was on was replaced.
                    continue
                if predicate(node):
                    log("  Tab x%d -> %s" % (len(seen) + 1, node.describe()))
                    return node
                seen.append(node.describe())
        raise Failure("Tab never reaches %s (it visits %s)" % (what, ", ".join(seen[:12])))

    def focus_on(self, what, predicate, timeout=5):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.focus is not None:
                try:
                    node = Node(self.focus, None)
                except Exception:
                    node = None
                if node is not None and predicate(node):
                    log("  focus -> %s" % node.describe())
                    return node
            pump(0.1)
        raise Failure("the focus does not come to " + what)

    def type_text(self, text):
        for ch in text:
            self.pyatspi.Registry.generateKeyboardEvent(0, ch, self.pyatspi.KEY_STRING)
            pump(0.03)
        pump(0.3)
        shown = ""
        try:
            field = self.focus.queryText()
            shown = field.getText(0, field.characterCount)
        except Exception:
            pass
        log("  typed %r (the field reads %r)" % (text, shown))

    def walkthrough(self):
        log("== keyboard only, from an empty family to a day's forecast")
        self.tab_to("Add family member", lambda n: n.name == "Add family member")
        self.key("Return")
        log("  Return")
        name = self.focus_on("the name field", lambda n: n.name == "Name")
        self.type_text("Asha Verma")
        self.key("Return")
        log("  Return")
        self.focus_on("the date of birth", lambda n: "birth" in n.name.lower())
        self.key("Return")
        log("  Return")
        self.focus_on("the typed date", lambda n: n.name == "Date (DD-MM-YYYY)")
        # The field comes filled in with a date to change.
        for _ in range(12):
            self.key("BackSpace")
        pump(0.2)
        log("  Backspace x12")
        self.type_text("09-07-1984")
        self.key("Return")
        log("  Return")
        pump(0.5)
        self.tab_to("Save", lambda n: n.name == "Save")
        self.key("Return")
        log("  Return")
        pump(1)
        self.tab_to("Reveal Kalvora", lambda n: n.name.startswith("Reveal Kalvora") and n.enabled)
        self.key("Return")
        log("  Return")
        pump(1)
        self.tab_to("the Forecast tab", lambda n: n.name == "Forecast")
        self.key("space")
        log("  Space")
        pump(1)
        grid = self.tab_to("a day of the heat map", lambda n: re.match(r"^Asha Verma, \d+ [A-Z][a-z]+: ", n.name))
        for k in ("Right", "Right", "Right", "Right"):
            self.key(k)
        pump(0.3)
        log("  Right x4 -> %r" % grid.acc.name)
        self.key("Return")
        log("  Return")
        end = time.monotonic() + 5
        dialog = None
        while dialog is None and time.monotonic() < end:
            pump(0.2)
            dialog = self.find(lambda o: o.role == "dialog")
        if dialog is None:
            raise Failure("Return on the heat map opens no sheet")
        texts = [n.name for n in self.walk() if n.visible and n.within(dialog) and n.name]
        log("  sheet %r: %s" % (dialog.name, " | ".join(t[:50] for t in texts[:4])))
        if not re.match(r"^Day 5 · [A-Z][a-z]+ \d{4}$", dialog.name):
            self.problem("the sheet opened is %r, not the fifth day's" % dialog.name)


    # -- pictures of the focus ring, in any language ---------------------------

    def shots(self):
        here = os.path.dirname(os.path.abspath(__file__))
        with open(os.path.join(here, "..", "..", "assets", "i18n.json")) as f:
            catalogue = json.load(f)
        english = "Arrow keys move between the squares; Enter opens one."
        hint = catalogue.get(self.args.lang, {}).get(english, english)
        for index, tab in ((1, "kalvora"), (2, "forecast")):
            tabs = [n for n in self.walk() if n.visible and n.role == "page tab"]
            tabs[index].acc.queryComponent().grabFocus()
            pump(0.2)
            self.key("space")
            pump(0.5)
            self.settle()
            # On the Kalvora tab the matrix comes after one grid per member card.
            for _ in range(len(FAMILY["members"]) + 1 if index == 1 else 1):
                grid = self.tab_to("a grid", lambda n: n.description == hint)
            for k in ("Right", "Right", "Down"):
                self.key(k)
            pump(0.6)
            log("  %s: %s" % (tab, grid.acc.name))
            save_screen(os.path.join(self.args.shots, "%s-%s-focus.png" % (self.args.lang, tab)))


class Node:
    def __init__(self, acc, parent):
        self.acc = acc
        self.parent = parent
        self.role = acc.getRoleName()
        self.name = acc.name or ""
        self.description = acc.description or ""
        states = acc.getState()
        import pyatspi
        # Showing is off for what lies outside the scrolled part of a page.
        self.visible = states.contains(pyatspi.STATE_VISIBLE)
        self.focusable = states.contains(pyatspi.STATE_FOCUSABLE)
        self.enabled = states.contains(pyatspi.STATE_ENABLED)
        self.chosen = states.contains(pyatspi.STATE_CHECKED) or states.contains(pyatspi.STATE_SELECTED)
        self.actions = []
        try:
            action = acc.queryAction()
            self.actions = [action.getName(i) for i in range(action.nActions)]
        except Exception:
            pass
        self.key = acc.path if hasattr(acc, "path") else id(acc)
        operated = {a.lower().replace(" ", "") for a in self.actions} & OPERATING_ACTIONS
        self.actionable = self.role != "scroll bar" and (self.role in OPERATED_ROLES or bool(operated))

    def press(self):
        action = self.acc.queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() == "press":
                action.doAction(i)
                return
        raise Failure("%s has no press action" % self.describe())

    def within(self, other):
        p = self
        while p is not None:
            if p.key == other.key:
                return True
            p = p.parent
        return False

    def where(self):
        path = []
        p = self.parent
        while p is not None and len(path) < 4:
            if p.name:
                path.append("%s %r" % (p.role, p.name[:40]))
            p = p.parent
        return " < ".join(path) or "the top"

    def describe(self):
        return "%s %r" % (self.role, self.name[:60])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--shots", help="save the focused grids of the window as PNG files here")
    parser.add_argument("--lang", default="en", help="the application's language (the checks of texts and "
                        "names are English)")
    parser.add_argument("--empty", action="store_true",
                        help="start with no family and walk to a day's forecast by the keyboard alone")
    args = parser.parse_args()
    started = time.monotonic()
    session = Session(args)
    try:
        session.start()
        if args.shots:
            session.shots()
        elif args.empty:
            session.walkthrough()
        else:
            session.check_page("Family")
            session.check_page("Kalvora")
            # The matrix: the member cards before it name Over All only.
            session.check_grid("Kalvora", r"^(Meenakshi Sundaram|Asha Verma|Ravi Kumar|Collective), "
                                          r"(Health|Wealth|Relationship|Spirituality), "
                                          r"(Numerology|Astrology|Vaastu): \d+ out of 10$", ["Right", "Down", "Down"])
            session.check_page("Forecast")
            session.check_grid("Forecast", r"^(Meenakshi Sundaram|Asha Verma|Ravi Kumar|Collective Kalvora"
                                           r"|Cosmic weather \(Medini\)), \d+ [A-Z][a-z]+: [0-9.]+$",
                               ["Right", "Right", "Down", "Left"])
    except Failure as e:
        session.problem(str(e))
    finally:
        session.stop()
    log("%.1f s" % (time.monotonic() - started))
    if session.problems:
        log("%d problem(s)" % len(session.problems))
        return 1
    log("no problems")
    return 0


if __name__ == "__main__":
    sys.exit(main())
