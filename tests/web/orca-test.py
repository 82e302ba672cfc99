# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Both web pages under the real screen reader, Orca, with its default settings, in
Firefox ESR and Chromium, played by keys alone as a blind pupil plays them: the keys come
through the X server, so that Orca sees each one first and keeps those it takes for its
own. Each browser and Orca run in an X server, a session bus and an accessibility bus of
the test's own; Orca speaks through speech-dispatcher to an output module that writes
what it is given to a file and plays nothing. What Orca said is read from that file (its
debug output is kept beside it for a failure); what the page did from the page.

Usage: orca-test.py PAGES_DIR [ENGINE...]
PAGES_DIR holds tarvel.html and mornix.html; ENGINE is firefox or chromium (both where
none is named)."""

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

# The Orcas whose words the page is checked against: Debian 12's and Debian 13's.
CHECKED_ORCAS = (43, 48)
# Generous: two busy cores, Orca and a browser starting cold.
SAY_TIMEOUT = float(os.environ.get("ORCA_TEST_SAY_TIMEOUT", 60))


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
        _, display = engines.xvfb(self.start)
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
        # speech-dispatcher's output: a file, no sound. The module pastes the words into a
        # shell command, escaped for single quotes: in double quotes a backquote, dollar or
        # backslash among them (Debian 13's speech-dispatcher garbles the single characters
        # of Orca's key echo into such bytes) breaks the command, and the words are lost.
        with open(f"{home}/.config/speech-dispatcher/speechd.conf", "w") as f:
            f.write('AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\n'
                    'LanguageDefaultModule "zh" "file"\nAudioOutputMethod "libao"\n')
        with open(f"{home}/.config/speech-dispatcher/modules/file.conf", "w") as f:
            f.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\\'$DATA\\\' >> %s"\n'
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
        self.output = f"{work}/orca-output.txt"
        self.orca = self.start(["orca", "-u", f"{home}/orca", "--debug-file", self.debug],
                               stdout=open(self.output, "w"), stderr=subprocess.STDOUT)
        self.wait_said("屏幕阅读器", 0, "Orca to start")  # its words for 'on' differ between versions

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

    def settle(self, quiet=1.0):
        """Waits until Orca has taken every event so far: its debug output still for a while."""
        last = [-1, 0.0]

        def still():
            size, now = os.path.getsize(self.debug), time.monotonic()
            if size != last[0]:
                last[:] = [size, now]
            return now - last[1] >= quiet
        try:
            engines.wait_until("Orca to take the events so far", still, SAY_TIMEOUT)
        except engines.EngineError as e:
            raise Failure(str(e))

    def listen(self, quiet=0.25, longest=3.0):
        """Waits, as a pupil listens to the end before the next key, until Orca and
        speech-dispatcher have passed on what they had to say: Orca's debug output and the
        speech file still for a while, for so long at most. Orca cancels what
        speech-dispatcher still holds at every key, and a busy machine may hold the next
        words past the next key."""
        last, still, end = None, time.monotonic(), time.monotonic() + longest
        while time.monotonic() < end:
            now = (os.path.getsize(self.debug), self.mark())
            if now != last:
                last, still = now, time.monotonic()
            elif time.monotonic() - still >= quiet:
                return
            time.sleep(0.05)

    def mark(self):
        try:
            return os.path.getsize(self.spoken)
        except FileNotFoundError:
            return 0

    def wait_said(self, pattern, since, what):
        def heard():
            if self.orca and self.orca.poll() is not None:
                raise Failure(f"Orca ended ({self.orca.returncode}) waiting for {what}; it wrote "
                              f"{open(self.output, errors='replace').read()!r}")
            return re.search(plain(pattern), self.said(since))
        try:
            return engines.wait_until(what, heard, SAY_TIMEOUT)
        except engines.EngineError as e:
            raise Failure(f"{e}; Orca said {self.said(since)}")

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
          inPage: document.hasFocus() && !!at && !!at.closest('#application'),
          board: board && board.getAttribute('aria-label'),
          checked: [...document.querySelectorAll('input')].filter(e => e.checked).map(e => e.id),
          lines: Object.fromEntries([...document.querySelectorAll('#form .list')].map(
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


class Pupil:
    """One page in one browser, played by keys; each key is followed by the page's
    change it should make before the next."""

    def __init__(self, session, engine, where):
        self.session, self.engine, self.where = session, engine, where

    def state(self):
        return self.engine.js(STATE_JS)

    def wait(self, what, probe):
        try:
            return engines.wait_until(what, lambda: probe(self.state()), SAY_TIMEOUT)
        except engines.EngineError as e:
            raise Failure(f"{self.where}: {e}; the page: {self.state()}; "
                          f"Orca said: {self.session.said(self.mark)}")

    def keys(self, keys, what=None, probe=None):
        self.session.listen()
        self.mark = self.session.mark()
        for k in keys.split():
            self.session.key(k)
        if probe:
            self.wait(what, probe)

    def heard(self, words, what, times=1):
        """Waits until Orca has said the words (that many times) since the last keys."""
        want = plain(words)
        try:
            engines.wait_until(what, lambda: self.session.said(self.mark).count(want) >= times, SAY_TIMEOUT)
        except engines.EngineError:
            raise Failure(f"{self.where}: Orca did not say {words!r} {times} × ({what}); "
                          f"it said: {self.session.said(self.mark)}")

    def not_heard(self, words, what, since=None, times=1):
        """Fails where Orca has said the words (that many times) since the last keys, or since the mark."""
        said = self.session.said(self.mark if since is None else since)
        if said.count(plain(words)) >= times:
            raise Failure(f"{self.where}: Orca said {words!r} {times} × ({what}): {said}")

    def empty_log_named(self, name, what):
        """An empty log named as a list, and no count of lines that are not there."""
        self.heard(f"{name} 列表", what)
        self.not_heard("个项目", f"{what}, counted as holding lines")

    def move_1_3(self, what):
        start = self.state()["board"]
        self.keys("1 3", f"1 3 to move a disk {what}", lambda s: s["board"] != start and s["board"].endswith("1"))
        self.not_heard("没有更多", f"Orca took 1 or 3 for its own {what}")

    def demonstration(self, what, started=False):
        """From 自动演示 with the focus on it, space starts (unless started); then Tab keeps
        the focus in the page and space steps wherever the focus is, to the end."""
        if not started:
            self.keys("space", f"space on 自动演示 to start {what}", lambda s: "Check1" in s["checked"])
        lines = self.state()["lines"]
        for _ in range(64):
            self.keys("Tab", "Tab to keep the focus in the page", lambda s: s["inPage"])
            state = self.state()
            if "Check1" not in state["checked"]:
                return
            self.keys("space", f"space after Tab to step {what}",
                      lambda s: s["lines"] != lines or "Check1" not in s["checked"])
            lines = self.state()["lines"]
            if not self.state()["inPage"]:
                raise Failure(f"{self.where}: the focus left the page during {what}: {self.state()}")
            if "Check1" not in self.state()["checked"]:
                return
        raise Failure(f"{self.where}: {what} did not end")


def play(session, engine, page):
    where = f"{engine.name}, {page}"
    pupil = Pupil(session, engine, where)
    # What Orca still has to say of the first load is no answer to the second.
    session.settle()
    pupil.mark = session.mark()
    load_again(engine)
    pupil.heard("自动演示", "start-up says where the focus is")
    pupil.wait("the focus on 自动演示", lambda s: s["focus"] == "Check1")
    session.listen()
    loaded = session.mark()
    pupil.move_1_3("at load")
    # A refusal twice, said twice: pole 2 is empty.
    pupil.keys("2 1")
    pupil.heard("从 2 移到 1 失败", "a refusal")
    mark = pupil.mark
    pupil.keys("2 1")
    pupil.mark = mark
    pupil.heard("从 2 移到 1 失败", "the same refusal again", times=2)
    if page == "mornix":
        pupil.keys("Tab", "Tab to the move log", lambda s: s["focus"] == "List1")
    pupil.keys("Tab", "Tab to the disk count", lambda s: s["focus"] == "Option4")
    if page == "mornix":
        # The call log, still empty, is named as it takes the focus.
        pupil.keys("Tab", "Tab to the call log", lambda s: s["focus"] == "List2")
        pupil.empty_log_named("调用顺序", "the empty call log")
        pupil.keys("shift+Tab", "back to the disk count", lambda s: s["focus"] == "Option4")
    pupil.keys("Left Left", "the arrows to choose 2 disks", lambda s: "Option2" in s["checked"])
    back = "shift+Tab shift+Tab" if page == "mornix" else "shift+Tab"
    pupil.keys(back, "back to 自动演示", lambda s: s["focus"] == "Check1")
    if page == "mornix":
        pupil.keys("space", "space on 自动演示 to start the demonstration", lambda s: "Check1" in s["checked"])
        pupil.empty_log_named("移动步骤", "the empty move log, where the focus waits")
        pupil.wait("the focus on the move log", lambda s: s["focus"] == "List1")
        pupil.keys("shift+Tab", "shift+Tab to keep the focus in the page", lambda s: s["focus"] == "List3")
        pupil.keys("space", "space on the last log to step", lambda s: s["lines"]["List1"] == 1)
        pupil.demonstration("the rest of the demonstration", started=True)
    else:
        pupil.demonstration("the demonstration")
    pupil.wait("the focus back on 自动演示", lambda s: s["focus"] == "Check1")
    pupil.move_1_3("after the demonstration")
    # Once loaded, the page passes its keys to the program to the end: Orca never switches
    # modes, nor says so. While the page loads it may say what mode it is in as the focus
    # lands (which mode first depends on how soon the focus lands).
    pupil.not_heard("浏览模式", "Orca switched to browse mode after load", since=loaded)
    pupil.not_heard("焦点模式", "Orca switched modes after load", since=loaded)
    print(f"ok: {where}")


def main():
    pages, names = sys.argv[1], sys.argv[2:] or ["firefox", "chromium"]
    if run("pgrep", "-u", str(os.getuid()), "-x", "orca").split():
        print("skipped: Orca already runs for this user, and only one may")
        return 77
    # The words checked are those of the Orcas the page was tried with; another may say others.
    version = re.search(r"(\d+)\.\d+", run("orca", "--version"))
    if not version or int(version.group(1)) not in CHECKED_ORCAS:
        print(f"skipped: the page is checked under Orca {' and '.join(map(str, CHECKED_ORCAS))}, "
              f"not under {version and version.group(0)}")
        return 77
    engines.loopback_up()
    work = tempfile.mkdtemp(prefix="orca-test-")
    failed = False
    session = Session(work)
    try:
        for name in names:
            for page in ("tarvel", "mornix"):
                engine = open_browser(name, work, f"file://{os.path.abspath(pages)}/{page}.html")
                try:
                    play(session, engine, page)
                except (Failure, engines.EngineError):
                    failed = True
                    traceback.print_exc()
                finally:
                    engine.quit()
    finally:
        session.stop()
    if failed:
        print(f"Orca's debug output and what it said: {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
