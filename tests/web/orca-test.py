# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Both web pages under the real screen reader, Orca, with its default settings, in
Firefox ESR and Chromium, played by keys alone as a blind pupil plays them: the keys come
through the X server, so that Orca sees each one first and keeps those it takes for its
own. Each browser and Orca run in an X server, a session bus and an accessibility bus of
the test's own; Orca speaks through speech-dispatcher to an output module that writes
what it is given to a file and plays nothing. What Orca said is read from its debug
output; what the page did from the page.

Usage: orca-test.py PAGES_DIR [ENGINE...]
PAGES_DIR holds tarvel.html and mornix.html; ENGINE is firefox or chromium (both where
none is named)."""

import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402

# Generous: two busy cores, Orca and a browser starting cold.
SAY_TIMEOUT = float(os.environ.get("ORCA_TEST_SAY_TIMEOUT", 60))
QUIET = 1.5  # seconds without a new word after which Orca has said all it will


class Failure(Exception):
    pass


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=False).stdout


def plain(text):
    """Words without punctuation or spaces."""
    return re.sub(r"[\s\u200b.,:;!?()'\"，。：；！？（）、]+", "", text)


class Session:
    """An X server, a session bus, speech-dispatcher's settings and Orca's, all in the
    work folder, and Orca started on them."""

    def __init__(self, work):
        self.work = work
        self.procs = []
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        display = os.read(read, 64).decode().strip()
        os.close(read)
        if not display:
            raise Failure("Xvfb gave no display")
        home = f"{work}/home"
        env = {"DISPLAY": f":{display}", "HOME": home, "XDG_RUNTIME_DIR": f"{work}/run",
               "XDG_CONFIG_HOME": f"{home}/.config", "XDG_DATA_HOME": f"{home}/.local/share",
               "XDG_CACHE_HOME": f"{home}/.cache", "LANG": "zh_CN.UTF-8", "LANGUAGE": "zh_CN",
               "LC_ALL": "zh_CN.UTF-8",
               # Firefox and Chromium make their accessibility tree for the bus at once.
               "GNOME_ACCESSIBILITY": "1", "ACCESSIBILITY_ENABLED": "1"}
        for folder in (f"{work}/run", f"{home}/.config/speech-dispatcher/modules", f"{work}/speechd-log"):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        self.spoken = f"{work}/spoken.txt"
        # speech-dispatcher's output: a file, no sound.
        with open(f"{home}/.config/speech-dispatcher/speechd.conf", "w") as f:
            f.write('AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\n'
                    'LanguageDefaultModule "zh" "file"\nAudioOutputMethod "libao"\n')
        with open(f"{home}/.config/speech-dispatcher/modules/file.conf", "w") as f:
            f.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\"$DATA\\" >> %s"\n'
                    'GenericLanguage "zh" "zh" "utf-8"\nAddVoice "zh" "MALE1" "zh"\n' % self.spoken)
        os.environ.update(env)
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        # Started here, not by Orca's client, whose start-up wait a busy machine outlasts.
        config = f"{home}/.config/speech-dispatcher"
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                    "--log-dir", f"{work}/speechd-log"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = f"{work}/run/speech-dispatcher/speechd.sock"
        engines.wait_until("speech-dispatcher", lambda: os.path.exists(socket), engines.START_TIMEOUT)
        self.debug = f"{work}/orca-debug.txt"
        self.orca = self.start(["orca", "-u", f"{home}/orca", "--debug-file", self.debug],
                               stdout=open(f"{work}/orca-output.txt", "w"), stderr=subprocess.STDOUT)
        self.wait_said("屏幕阅读器启用", 0, "Orca to start")

    def start(self, args, **options):
        proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, preexec_fn=engines.die_with_parent, **options)
        self.procs.append(proc)
        return proc

    def said(self, since=0):
        """What reached speech-dispatcher's output after the mark, in one text: its
        punctuation, which speech-dispatcher changes, and its spaces left out."""
        try:
            with open(self.spoken, "rb") as f:
                f.seek(since)
                return plain(f.read().decode("utf-8", "replace"))
        except FileNotFoundError:
            return ""

    def mark(self):
        try:
            return os.path.getsize(self.spoken)
        except FileNotFoundError:
            return 0

    def wait_said(self, pattern, since, what):
        if self.orca and self.orca.poll() is not None:
            raise Failure(f"Orca ended ({self.orca.returncode}) waiting for {what}")
        try:
            return engines.wait_until(what, lambda: re.search(plain(pattern), self.said(since)), SAY_TIMEOUT)
        except engines.EngineError as e:
            raise Failure(f"{e}; Orca said {self.said(since)}")

    def settle(self, since):
        """Waits until Orca has been quiet a while; what it said since the mark."""
        last, quiet_since = None, time.monotonic()
        deadline = time.monotonic() + SAY_TIMEOUT
        while time.monotonic() < deadline:
            now = self.mark()
            if now != last:
                last, quiet_since = now, time.monotonic()
            elif time.monotonic() - quiet_since > QUIET:
                break
            time.sleep(0.1)
        return self.said(since)

    def key(self, name):
        run("xdotool", "key", "--delay", "60", name)

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()


def browser_window(engine):
    """The browser's window, brought to the front: where the X server sends the keys."""
    pid = engine.process.proc.pid

    def find():
        for wid in run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split() or \
                run("xdotool", "search", "--onlyvisible", "--class", engine.name).split():
            return wid
        return None
    wid = engines.wait_until(f"{engine.name}'s window", find, engines.START_TIMEOUT)
    run("xdotool", "windowfocus", "--sync", wid)
    return wid


STATE_JS = """(() => {
  const at = document.activeElement, board = document.getElementById('board');
  return {ready: document.documentElement.dataset.ready === '1', focus: at && (at.id || at.tagName),
          board: board && board.getAttribute('aria-label'),
          checked: [...document.querySelectorAll('input')].filter(e => e.checked).map(e => e.id),
          lines: Object.fromEntries([...document.querySelectorAll('[role=listbox]')].map(
              e => [e.id, e.querySelectorAll('[role=option]').length]))};
})()"""


def wait_ready(engine):
    def probe():
        try:
            state = engine.js(STATE_JS) or {}
            return state.get("ready") and state.get("focus") != "BODY"
        except engines.EngineError:
            return False  # still loading
    engines.wait_until("the page", probe, engines.START_TIMEOUT)


def open_browser(name, work, url):
    """The browser opened on the page as from a file manager: its window at the front
    and the focus in the page."""
    if name == "firefox":
        engine = engines.Firefox(work, headless=False, url=url)
    else:
        engine = engines.Chromium(work, headless=False, url=url, flags=(
            "--force-renderer-accessibility", "--ozone-platform=x11", "--lang=zh-CN", "--disable-features=Translate",
            "--password-store=basic"))
    engine.attach()
    # The window comes to the front once it is there, which with no window manager may be
    # after the page has loaded: the page is loaded again with the window at the front,
    # as a pupil meets it.
    browser_window(engine)
    wait_ready(engine)
    return engine


def load_again(engine):
    engine.js("delete document.documentElement.dataset.ready")
    engine.reload()
    wait_ready(engine)


def main():
    pages, names = sys.argv[1], sys.argv[2:] or ["firefox", "chromium"]
    work = tempfile.mkdtemp(prefix="orca-test-")
    session = Session(work)
    try:
        for name in names:
            for page in ("tarvel", "mornix"):
                url = f"file://{os.path.abspath(pages)}/{page}.html"
                engine = open_browser(name, work, url)
                try:
                    mark = session.mark()
                    load_again(engine)
                    print(name, page, "load", session.settle(mark), engine.js(STATE_JS))
                    for keys in os.environ.get("KEYS", "1 3|1 3").split("|"):
                        mark = session.mark()
                        for k in keys.split():
                            session.key(k)
                        print(name, page, keys, session.settle(mark), engine.js(STATE_JS))
                finally:
                    engine.quit()
    finally:
        session.stop()
        print(work)


if __name__ == "__main__":
    main()
