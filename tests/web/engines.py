# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The three browser engines that Debian ships, each driven headless through its own
protocol, behind one small interface: open a page, run a script in it, type, hold a key,
tap, take a picture, read what a screen reader is given, close the tab.

Chromium through the DevTools protocol, Firefox through WebDriver BiDi, both over a
websocket (python3-websocket); WebKitGTK through W3C WebDriver (WebKitWebDriver starting
MiniBrowser, which needs an X server: the caller gives one in DISPLAY)."""

import base64
import ctypes
import fcntl
import glob
import io
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image

# Generous: two busy cores, each browser starting cold.
START_TIMEOUT = 90
CALL_TIMEOUT = 60


class EngineError(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def loopback_up():
    """A network namespace of its own (the fresh systems' test runs) starts with its
    loopback down, and the drivers and the server speak over 127.0.0.1: as root, up it
    goes. A loopback that is up is left alone."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sH", b"lo", 0)
        flags = struct.unpack("16sH", fcntl.ioctl(s, 0x8913, request)[:18])[1]  # SIOCGIFFLAGS
        if not flags & 1 and os.geteuid() == 0:  # IFF_UP
            fcntl.ioctl(s, 0x8914, struct.pack("16sH", b"lo", flags | 1))  # SIOCSIFFLAGS


def wait_until(what, probe, timeout):
    """Polls probe() until it gives something true; its last value on success."""
    deadline = time.monotonic() + timeout
    delay = 0.005
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise EngineError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(delay)
        delay = min(delay * 2, 0.1)


def xvfb(start):
    """An X server on a display it picks itself, started by start(args, pass_fds=...): the
    process and its display number. The number is read to its end of line: Xvfb ends if the
    pipe is closed before it has written its newline."""
    read, write = os.pipe()
    proc = start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                 pass_fds=(write,))
    os.close(write)
    with os.fdopen(read) as f:
        return proc, f.readline().strip()


def die_with_parent():
    # Ended with the test however the test ends, also when a time limit kills it.
    ctypes.CDLL(None, use_errno=True).prctl(1, 9)  # PR_SET_PDEATHSIG, SIGKILL


class Process:
    """A browser or driver process in a session of its own, its stderr read by a thread
    so that it never blocks on a full pipe; ended with everything it started."""

    def __init__(self, args, env=None):
        self.lines = []
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, env=env, start_new_session=True,
                                     preexec_fn=die_with_parent)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stderr:
            self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))

    def find(self, pattern, what):
        def probe():
            for line in self.lines:
                m = re.search(pattern, line)
                if m:
                    return m
            if self.proc.poll() is not None:
                raise EngineError(f"{what}: the process ended ({self.proc.returncode}):\n" +
                                  "\n".join(self.lines[-20:]))
            return None
        return wait_until(what, probe, START_TIMEOUT)

    def stop(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, 15)
                self.proc.wait(10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                os.killpg(self.proc.pid, 9)
                self.proc.wait()
        self.reader.join(5)


class Socket:
    """A JSON-RPC websocket: commands by id, events queued for whoever asks."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=CALL_TIMEOUT, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, params=None, **extra):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params or {}, **extra}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise EngineError(f"{method}: {message['error']} {message.get('message', '')}")
                return message["result"]
            if "method" in message:
                self.events.append(message)

    def drain(self):
        """The events that have come, without waiting for more."""
        self.ws.settimeout(0.05)
        try:
            while True:
                message = json.loads(self.ws.recv())
                if "method" in message:
                    self.events.append(message)
        except (websocket.WebSocketTimeoutException, websocket.WebSocketConnectionClosedException):
            pass  # nothing more yet, or the tab has gone
        finally:
            if self.ws.connected:
                self.ws.settimeout(CALL_TIMEOUT)
        return self.events

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


# A key as the DOM names it: space, the digits of the main row and of the keypad.
def key_code(key, keypad=False):
    return "Space" if key == " " else f"Numpad{key}" if keypad else f"Digit{key}"


# WebDriver's keypad digits, from 0.
def webdriver_key(key, keypad):
    return chr(0xE01A + int(key)) if keypad else key


# The arrow keys by their first letters: the DOM's name, Windows' key code, WebDriver's key.
ARROWS = {"L": ("ArrowLeft", 0x25, "\ue012"), "U": ("ArrowUp", 0x26, "\ue013"),
          "R": ("ArrowRight", 0x27, "\ue014"), "D": ("ArrowDown", 0x28, "\ue015")}


def png(data):
    return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")


class Chromium:
    name = "chromium"
    # What the DevTools protocol calls a role, in ARIA's words.
    roles = {"image": "img"}

    def __init__(self, work, flags=(), headless=True, url="about:blank"):
        # Each instance a profile of its own: two may run at once.
        profile = tempfile.mkdtemp(prefix="chromium-", dir=work)
        args = ["chromium", *flags, *(["--headless=new"] if headless else []), "--remote-debugging-port=0",
                f"--user-data-dir={profile}",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--window-size=1000,800", url]
        # Chromium refuses to run as root inside its sandbox; a user keeps it.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = Process(args)
        self.browser_url = self.process.find(r"DevTools listening on (ws://\S+)", "chromium's DevTools").group(1)
        self.port = int(re.search(r":(\d+)/", self.browser_url).group(1))
        self.page = None

    def _json(self, path, method="GET"):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/{path}", method=method)
        with urllib.request.urlopen(request, timeout=CALL_TIMEOUT) as r:
            body = r.read()
        return json.loads(body) if body.startswith((b"[", b"{")) else None

    def _targets(self):
        return [t for t in self._json("list") if t["type"] == "page"]

    def open(self, url, first=None):
        """`first`, a script, runs in the new document before the page's own."""
        target = next(t for t in self._targets() if t["id"] == self.target)
        self.page = Socket(target["webSocketDebuggerUrl"])
        self.page.call("Page.enable")
        if first:
            self.page.call("Page.addScriptToEvaluateOnNewDocument", {"source": first})
        self.page.call("Page.navigate", {"url": url})

    def attach(self):
        """To the tab opened at start, as it stands."""
        target = wait_until("the first tab", lambda: self._targets(), START_TIMEOUT)[0]
        self.target = target["id"]
        self.page = Socket(target["webSocketDebuggerUrl"])

    def reload(self):
        self.page.call("Page.reload")

    def js(self, expression):
        result = self.page.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise EngineError(f"script failed: {result['exceptionDetails']}")
        return result["result"].get("value")

    def _key(self, kind, key, repeat=False, keypad=False):
        params = {"type": kind, "key": key, "code": key_code(key, keypad), "autoRepeat": repeat,
                  "windowsVirtualKeyCode": 0x60 + int(key) if keypad else ord(key), "location": 3 if keypad else 0}
        if kind == "keyDown":
            params["text"] = key
        self.page.call("Input.dispatchKeyEvent", params)

    def key(self, key, keypad=False):
        self._key("keyDown", key, keypad=keypad)
        self._key("keyUp", key, keypad=keypad)

    def hold(self, key, repeats):
        self._key("keyDown", key)
        for _ in range(repeats):
            self._key("keyDown", key, repeat=True)
        self._key("keyUp", key)

    def arrow(self, which):
        name, code, _ = ARROWS[which]
        for kind in ("rawKeyDown", "keyUp"):
            self.page.call("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": name,
                                                      "windowsVirtualKeyCode": code})

    def drag(self, x, y, dx, dy, finger=False):
        if finger:
            for kind, step in [("touchStart", 0), ("touchMove", 1), ("touchMove", 2), ("touchMove", 3),
                               ("touchMove", 4), ("touchEnd", None)]:
                points = [] if step is None else [{"x": x + dx * step / 4, "y": y + dy * step / 4}]
                self.page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            return
        press = {"x": x, "y": y, "button": "left", "clickCount": 1}
        self.page.call("Input.dispatchMouseEvent", {"type": "mousePressed", **press})
        for step in (1, 2, 3, 4):
            self.page.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x + dx * step / 4,
                                                        "y": y + dy * step / 4, "button": "left", "buttons": 1})
        self.page.call("Input.dispatchMouseEvent", {**press, "type": "mouseReleased", "x": x + dx, "y": y + dy})

    def viewport(self, width, height):
        """The window's inside as that many CSS pixels, on the screen's own ratio."""
        self.page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                              "deviceScaleFactor": 0, "mobile": False})

    def preview(self, width, height, ratio):
        """DevTools' device toolbar: a phone's viewport and ratio, touch on."""
        self.page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                              "deviceScaleFactor": ratio, "mobile": True})

    def tap(self, x, y):
        self.page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.page.call("Input.dispatchMouseEvent",
                           {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def picture(self, x, y, width, height):
        shot = self.page.call("Page.captureScreenshot", {
            "format": "png", "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return png(shot["data"])

    def accessible(self, element_id):
        """The role and name that the accessibility tree gives the element."""
        document = self.page.call("DOM.getDocument", {"depth": 0})
        node = self.page.call("DOM.querySelector",
                              {"nodeId": document["root"]["nodeId"], "selector": f"#{element_id}"})["nodeId"]
        if not node:
            return None
        ax = self.page.call("Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})["nodes"][0]
        role = ax.get("role", {}).get("value", "")
        properties = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
        return {"role": self.roles.get(role, role), "name": ax.get("name", {}).get("value", ""),
                "live": properties.get("live")}

    def close_tab(self):
        """Closes the tab as a user does, running the page's unload hooks; true when no
        'leave this page?' prompt came up and the tab went."""
        self.page.events.clear()
        self.page.call("Page.close")

        def prompts():
            return [e for e in self.page.drain() if e["method"] == "Page.javascriptDialogOpening"]
        wait_until("the tab to close", lambda: prompts() or all(t["id"] != self.target for t in self._targets()),
                   CALL_TIMEOUT)
        prompted = prompts()
        self.page.close()
        self.page = None
        return not prompted

    def reset(self):
        """A fresh tab for the next page, and no other."""
        if self.page:
            self.page.close()
            self.page = None
        fresh = self._json("new?about:blank", "PUT")["id"]
        for t in self._targets():
            if t["id"] != fresh:
                self._json(f"close/{t['id']}")
        wait_until("the old tabs to close", lambda: [t["id"] for t in self._targets()] == [fresh], CALL_TIMEOUT)
        self.target = fresh

    def quit(self):
        if self.page:
            self.page.close()
        self.process.stop()


class W3cInput:
    """The arrows and a drag as W3C WebDriver's actions, which both Firefox and WebKit
    take; each says whether its pointer's places need an origin and whether it has a
    finger's pointer."""

    def arrow(self, which):
        value = ARROWS[which][2]
        self._actions([{"type": "key", "id": "keyboard",
                        "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])

    def drag(self, x, y, dx, dy, finger=False):
        kind = "touch" if finger and self.touches else "mouse"
        moves = [{"type": "pointerMove", "x": round(x + dx * step / 4), "y": round(y + dy * step / 4),
                  **self.from_viewport} for step in (1, 2, 3, 4)]
        self._actions([{"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), **self.from_viewport},
                                    {"type": "pointerDown", "button": 0}, *moves,
                                    {"type": "pointerUp", "button": 0}]}])


class Firefox(W3cInput):
    name = "firefox"
    roles = {}
    from_viewport = {}
    touches = True
    # What Firefox's accessibility locator calls an ARIA role.
    asked = {"img": "image"}

    # Kept off the network: the remote agent's recommended settings do most of it; these
    # point what is left at nothing.
    prefs = {
        "browser.shell.checkDefaultBrowser": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "network.connectivity-service.enabled": False,
        "network.captive-portal-service.enabled": False,
        "browser.safebrowsing.update.enabled": False,
        "extensions.update.enabled": False,
        "app.update.disabledForTesting": True,
        "services.settings.server": "http://127.0.0.1:9/",
        "browser.region.network.url": "",
        "geo.provider.network.url": "",
        "toolkit.telemetry.server": "http://127.0.0.1:9/",
        "dom.disable_beforeunload": False,
        # No hidden new-tab page loading beside the one tested, which a screen reader would
        # take for the page the user is on.
        "browser.newtab.preload": False,
    }

    def __init__(self, work, ratio=1, headless=True, url="about:blank"):
        profile = tempfile.mkdtemp(prefix="firefox-", dir=work)
        # A screen of that many device pixels to the CSS pixel.
        prefs = {**self.prefs, "layout.css.devPixelsPerPx": str(ratio)}
        with open(f"{profile}/user.js", "w") as f:
            for k, v in prefs.items():
                f.write(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n")
        self.process = Process(["firefox-esr", *(["--headless"] if headless else []), "--remote-debugging-port=0",
                                "--no-remote", "--profile", profile, url],
                               env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        url = self.process.find(r"WebDriver BiDi listening on (ws://\S+)", "firefox's WebDriver BiDi").group(1)
        self.bidi = Socket(url.rstrip("/") + "/session")
        self.bidi.call("session.new", {"capabilities": {"alwaysMatch": {"unhandledPromptBehavior": "ignore"}}})
        self.bidi.call("session.subscribe", {"events": ["browsingContext.userPromptOpened"]})
        self.context = None

    def attach(self):
        """To the tab opened at start, as it stands."""
        self.context = self.bidi.call("browsingContext.getTree")["contexts"][0]["context"]

    def reload(self):
        self.bidi.call("browsingContext.reload", {"context": self.context, "wait": "none"})

    def reset(self):
        tree = self.bidi.call("browsingContext.getTree")["contexts"]
        self.context = self.bidi.call("browsingContext.create", {"type": "tab"})["context"]
        for c in tree:
            self.bidi.call("browsingContext.close", {"context": c["context"]})

    def open(self, url, first=None):
        """`first`, a script, runs in the new document before the page's own."""
        self.viewport(1000, 800)
        if first:
            self.bidi.call("script.addPreloadScript", {"functionDeclaration": f"() => {{ {first} }}",
                                                       "contexts": [self.context]})
        self.bidi.call("browsingContext.navigate", {"context": self.context, "url": url, "wait": "none"})

    def viewport(self, width, height):
        self.bidi.call("browsingContext.setViewport", {"context": self.context,
                                                       "viewport": {"width": width, "height": height}})

    def preview(self, width, height, ratio):
        """The responsive design mode's phone: its viewport and ratio."""
        self.bidi.call("browsingContext.setViewport", {"context": self.context, "devicePixelRatio": ratio,
                                                       "viewport": {"width": width, "height": height}})

    def js(self, expression):
        result = self.bidi.call("script.evaluate", {"expression": expression, "awaitPromise": False,
                                                    "target": {"context": self.context},
                                                    "serializationOptions": {"maxObjectDepth": 10}})
        if result["type"] == "exception":
            raise EngineError(f"script failed: {result['exceptionDetails']['text']}")
        return self._value(result["result"])

    def _value(self, r):
        kind = r["type"]
        if kind in ("undefined", "null"):
            return None
        if kind == "array":
            return [self._value(v) for v in r.get("value", [])]
        if kind == "object":
            return {k: self._value(v) for k, v in r.get("value", [])}
        return r.get("value")

    def _actions(self, actions):
        self.bidi.call("input.performActions", {"context": self.context, "actions": actions})

    def key(self, key, keypad=False):
        value = webdriver_key(key, keypad)
        self._actions([{"type": "key", "id": "keyboard",
                        "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])

    def hold(self, key, repeats):
        # A keyDown for a key already down arrives with repeat set, as a held key's do.
        self._actions([{"type": "key", "id": "keyboard",
                        "actions": [{"type": "keyDown", "value": key}] * (1 + repeats) +
                                   [{"type": "keyUp", "value": key}]}])

    def _pointer(self, kind, x, y):
        self._actions([{"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                                    {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def tap(self, x, y):
        self._pointer("touch", x, y)

    def click(self, x, y):
        self._pointer("mouse", x, y)

    def picture(self, x, y, width, height):
        # Firefox clips at whole CSS pixels: a box at half a pixel is cut from a larger one.
        ratio = self.js("devicePixelRatio")
        left, top = int(x), int(y)
        shot = self.bidi.call("browsingContext.captureScreenshot", {
            "context": self.context, "origin": "viewport",
            "clip": {"type": "box", "x": left, "y": top, "width": width + 2, "height": height + 2}})
        box = [round((v - o) * ratio) for v, o in ((x, left), (y, top), (x + width, left), (y + height, top))]
        return png(shot["data"]).crop(box)

    def accessible(self, element_id):
        """Firefox gives no whole tree: the element's role and name are found by asking
        for nodes of each role and name and seeing whether this element is among them."""
        return {"find": lambda role, name: self._found(element_id, role, name),
                "live": self.js(f"document.getElementById({json.dumps(element_id)}).getAttribute('aria-live')")}

    def _found(self, element_id, role, name):
        nodes = self.bidi.call("browsingContext.locateNodes", {
            "context": self.context,
            "locator": {"type": "accessibility", "value": {"role": self.asked.get(role, role), "name": name}}})
        for node in nodes["nodes"]:
            r = self.bidi.call("script.callFunction", {
                "functionDeclaration": "e => e.id", "arguments": [{"sharedId": node["sharedId"]}],
                "awaitPromise": False, "target": {"context": self.context}})
            if r["result"].get("value") == element_id:
                return True
        return False

    def close_tab(self):
        # The next tab first: Firefox keeps its last tab open.
        spare = self.bidi.call("browsingContext.create", {"type": "tab"})["context"]
        self.bidi.events.clear()
        self.bidi.call("browsingContext.close", {"context": self.context, "promptUnload": True})
        wait_until("the tab to close", lambda: all(
            c["context"] != self.context for c in self.bidi.call("browsingContext.getTree")["contexts"]),
            CALL_TIMEOUT)
        prompts = [e for e in self.bidi.events if e["method"] == "browsingContext.userPromptOpened"]
        self.context = spare
        return not prompts

    def quit(self):
        try:
            self.bidi.call("session.end")
        except Exception:
            pass
        self.bidi.close()
        self.process.stop()


class WebKit(W3cInput):
    name = "webkit"
    roles = {"image": "img"}
    from_viewport = {"origin": "viewport"}
    touches = False  # WebKitGTK's driver has mouse pointers only

    def __init__(self, work, ratio=1):
        browsers = sorted(glob.glob("/usr/lib/*/webkit*gtk-*/MiniBrowser"))
        if not browsers or not shutil.which("WebKitWebDriver"):
            raise EngineError("no WebKitWebDriver and MiniBrowser (webkit2gtk-driver)")
        port = free_port()
        env = {**os.environ, "GDK_SCALE": str(ratio), "GDK_BACKEND": "x11"}
        self.process = Process(["WebKitWebDriver", f"--port={port}"], env=env)
        self.base = f"http://127.0.0.1:{port}"
        wait_until("WebKitWebDriver", self._ready, START_TIMEOUT)
        self.caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": browsers[-1], "args": ["--automation"]}}}}
        self.session = None

    def _ready(self):
        if self.process.proc.poll() is not None:
            raise EngineError("WebKitWebDriver ended:\n" + "\n".join(self.process.lines[-20:]))
        try:
            with urllib.request.urlopen(self.base + "/status", timeout=5) as r:
                return json.load(r)["value"].get("ready", True)
        except OSError:
            return False

    def _http(self, method, path, body=None):
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=START_TIMEOUT) as r:
                return json.load(r)["value"]
        except urllib.error.HTTPError as e:
            raise EngineError(f"{method} {path}: {e.read().decode('utf-8', 'replace')}") from None

    def _s(self, method, path, body=None):
        return self._http(method, f"/session/{self.session}{path}", body)

    def lost(self):
        """What the driver last said, where WebKit has ended the session because the page's
        web process died under it; None while the session lives."""
        if not self.session:
            return None
        try:
            self._s("GET", "/url")
            return None
        except EngineError as e:
            if "invalid session id" not in str(e):
                return None
            return "\n".join([str(e)] + self.process.lines[-20:])

    def reset(self):
        # A session's browser goes with its last tab.
        if not self.session:
            self.session = self._http("POST", "/session", self.caps)["sessionId"]

    def open(self, url):
        self._s("POST", "/window/rect", {"width": 1000, "height": 800})
        self._s("POST", "/url", {"url": url})

    def viewport(self, width, height):
        """The window as large as makes its inside that many CSS pixels: what the browser's
        own frame takes is found by measuring."""
        for _ in range(3):
            inside = self.js("[innerWidth, innerHeight]")
            rect = self._s("GET", "/window/rect")
            if inside == [width, height]:
                return
            self._s("POST", "/window/rect", {"width": rect["width"] + width - inside[0],
                                             "height": rect["height"] + height - inside[1]})
            try:
                wait_until("the window's new size", lambda: self.js("[innerWidth, innerHeight]") != inside, 2)
            except EngineError:
                break

    def js(self, expression):
        return self._s("POST", "/execute/sync", {"script": f"return ({expression});", "args": []})

    def _actions(self, actions):
        self._s("POST", "/actions", {"actions": actions})
        self._s("DELETE", "/actions")

    def key(self, key, keypad=False):
        value = webdriver_key(key, keypad)
        self._actions([{"type": "key", "id": "keyboard",
                        "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])

    def hold(self, key, repeats):
        """WebDriver sends no repeats of a key held down; the X server's own auto-repeat
        does, as under a user's finger: the key held through XTest on MiniBrowser's
        window until the page has had that many repeats."""
        self.js("window.heldRepeats === undefined && addEventListener('keydown', e => {"
                " window.heldRepeats += e.repeat; }, true), window.heldRepeats = 0")
        windows = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "MiniBrowser"],
                                 capture_output=True, text=True, timeout=CALL_TIMEOUT).stdout.split()
        if not windows:
            raise EngineError("no MiniBrowser window on the X server")
        name = "space" if key == " " else key
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1]], check=True, timeout=CALL_TIMEOUT)
        subprocess.run(["xdotool", "keydown", name], check=True, timeout=CALL_TIMEOUT)
        try:
            wait_until("the held key's repeats", lambda: self.js("window.heldRepeats") >= repeats, CALL_TIMEOUT)
        finally:
            subprocess.run(["xdotool", "keyup", name], check=True, timeout=CALL_TIMEOUT)

    def click(self, x, y):
        self._actions([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                                    {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    tap = click  # WebKitGTK's driver has mouse pointers only

    def picture(self, x, y, width, height):
        whole = png(self._s("GET", "/screenshot"))
        ratio = self.js("devicePixelRatio")
        box = [round(v * ratio) for v in (x, y, x + width, y + height)]
        return whole.crop(box)

    def accessible(self, element_id):
        element = self._s("POST", "/element", {"using": "css selector", "value": f"#{element_id}"})
        e = next(iter(element.values()))
        return {"role": self._s("GET", f"/element/{e}/computedrole"),
                "name": self._s("GET", f"/element/{e}/computedlabel"),
                "live": self.js(f"document.getElementById({json.dumps(element_id)}).getAttribute('aria-live')")}

    def close_tab(self):
        # A 'leave this page?' prompt would stand in the way of the close as an open alert.
        try:
            handles = self._s("DELETE", "/window")
        except EngineError as e:
            if "alert" in str(e):
                return False
            raise
        self.session = None
        return handles == []

    def quit(self):
        if self.session:
            try:
                self._s("DELETE", "")
            except Exception:
                pass
        self.process.stop()


ENGINES = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
