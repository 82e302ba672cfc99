# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Headless Chromium driven over the DevTools protocol, with nothing but Debian's
# chromium and python3-websocket: open a page, run script in it, send keys and clicks as
# the browser's own input, read its performance metrics.
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

import websocket


class Chromium:
    def __init__(self, scale=1):
        self.profile = tempfile.mkdtemp(prefix="chromium-")
        args = ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--metrics-recording-only",
                f"--force-device-scale-factor={scale}", "--window-size=1000,800", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", "about:blank"]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.time() + 30
        while time.time() < deadline and url is None:
            line = self.process.stderr.readline()
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            url = found.group(1) if found else None
        if url is None:
            self.close()
            raise RuntimeError("chromium did not start")
        self.browser = websocket.create_connection(url, suppress_origin=True)
        self.next_id = 0
        self.session = None
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        self.browser.send(json.dumps(message))
        while True:
            reply = json.loads(self.browser.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    # Opens a page and waits until it has drawn its first picture, or until `ready` holds.
    def open(self, url, timeout=20, ready="document.documentElement.dataset.ready === '1'"):
        self.call("Page.navigate", url=url)
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.evaluate(f"document.readyState === 'complete' && {ready}"):
                    return
            except RuntimeError:
                pass
            time.sleep(0.01)
        raise RuntimeError(f"{url} drew no first picture in {timeout} s")

    # Records the browser's trace of the categories given, from now until trace_end().
    def trace_start(self, *categories):
        self.call("Tracing.start", traceConfig={"includedCategories": list(categories)}, transferMode="ReportEvents")

    def trace_end(self):
        self.next_id += 1
        self.browser.send(json.dumps({"id": self.next_id, "method": "Tracing.end", "sessionId": self.session}))
        events = []
        while True:
            message = json.loads(self.browser.recv())
            if message.get("method") == "Tracing.dataCollected":
                events += message["params"]["value"]
            elif message.get("method") == "Tracing.tracingComplete":
                return events
            elif message.get("id") == self.next_id and "error" in message:
                raise RuntimeError(f"Tracing.end: {message['error']}")

    def key(self, key, repeat=False, up=True):
        code = {" ": "Space"}.get(key, f"Digit{key}")
        keycode = {" ": 32}.get(key, ord(key))
        common = dict(key=key, code=code, windowsVirtualKeyCode=keycode, nativeVirtualKeyCode=keycode)
        self.call("Input.dispatchKeyEvent", type="keyDown", text=key, autoRepeat=repeat, **common)
        if up:
            self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def metric(self, name):
        self.call("Performance.enable")
        metrics = self.call("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == name)

    def close(self):
        try:
            self.process.terminate()
            self.process.wait(10)
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
