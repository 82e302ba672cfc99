# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Both web pages in one real browser engine, headless, opened from disk and from a server
on 127.0.0.1, held step by step to the desktop window: every control's text and state,
every log line, the board's name and the words told to a screen reader after each step,
the board's pixels where a script asks (texts blanked), what the accessibility tree gives
the lists, the board, the buttons and the live region, a held space, and a tab closed in
the middle of a demonstration.

Usage: browser-test.py ENGINE DESKTOP_REFERENCE PAGES_DIR
ENGINE is chromium, firefox or webkit; DESKTOP_REFERENCE the tool that plays the same
script on the desktop window offscreen; PAGES_DIR holds tarvel.html and mornix.html."""

import fcntl
import functools
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from PIL import Image, ImageChops, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402

# Steps as desktop_reference takes them: k1 k2 k3 ks keys, n1 n2 n3 the keypad's, H a space held down (with
# repeats), t<x>,<y> a tap on the window in points, c<Name> a click on a control, @ the
# board's pixels, ? the accessibility tree, x the tab closed. A k1 after a demonstration's
# end shows that its last press started nothing more: the key would be ignored inside one.
CASES = [
    # name, edition, device pixel ratio, steps
    ("a move by keys and a refused one", "mornix", 1, "@ ? k1 k2 @ k1 k2 ?"),
    ("a move by keys and a refused one", "tarvel", 1, "n1 k3 @ k1 n3"),
    ("a demonstration by space to its last press", "mornix", 1, "cOption2 cCheck1 ks ks @ ? ks ks ks k1 ?"),
    ("a demonstration by space to its last press", "tarvel", 1, "cOption2 cCheck1 ks ks ks ks k1"),
    ("a demonstration by taps to its last press", "tarvel", 1, "cOption3 cCheck1" + " t300,150" * 4 + " @" +
     " t100,150" * 4 + " k1"),
    ("a demonstration by taps to its last press", "mornix", 1, "cOption2 cCheck1" + " t500,150" * 5 + " k1"),
    ("a held space makes one move", "mornix", 1, "cOption2 cCheck1 H ks H"),
    ("a held space on the last press ends it and starts nothing", "tarvel", 1, "cOption2 cCheck1 ks ks ks H k1"),
    ("the board crisp at 2 ×", "mornix", 2, "@ k1 k3 @"),
    ("the board crisp at 2 ×", "tarvel", 2, "cOption5 cCheck1 ks ks ks @"),
    ("the tab closed in the middle of a demonstration", "mornix", 1, "cOption3 cCheck1 ks ks x"),
]

ORIGINS = ("file", "http")
STEP_TIMEOUT = float(os.environ.get("WEB_TEST_STEP_TIMEOUT", 60))
ROLES = {"Option": "radio", "Check": "checkbox", "List": "listbox"}
# What the page adds to every other announcement so that the same words twice are two
# pieces of news: no part of the words.
TOLD_AGAIN = "\\u200b"

# The page's state in the same shape as the reference's, for the controls that it names
# (their ids are their designer names).
STATE_JS = """(ids => {
  const out = {};
  for (const id of ids) {
    const e = document.getElementById(id);
    if (!e) { out[id] = null; continue; }
    const o = {shown: e.checkVisibility ? e.checkVisibility({visibilityProperty: true}) : e.offsetParent !== null,
               enabled: !e.disabled};
    if (e.matches('input')) {
      o.checked = e.checked;
      o.text = e.labels.length ? e.labels[0].textContent : '';
    } else if (e.getAttribute('role') === 'listbox') {
      o.lines = [...e.querySelectorAll('[role=option]')].map(x => x.innerText.replace(/\\u00a0/g, ' '));
    } else {
      o.text = e.textContent;
    }
    out[id] = o;
  }
  const board = document.getElementById('board'), told = document.getElementById('announcer');
  out.board = board && board.getAttribute('aria-label');
  out.told = told && told.textContent.replace(/\\u200b/g, '');
  return out;
})(%s)"""

# Where each control and the board stand, in CSS pixels from the form's top-left; the
# canvas's backing size.
PLACES_JS = """(ids => {
  const board = document.getElementById('board'), origin = board.getBoundingClientRect();
  const out = {origin: [origin.left, origin.top], canvas: [board.width, board.height],
               css: [origin.width, origin.height], ratio: devicePixelRatio, rects: {}};
  for (const id of ids) {
    const e = document.getElementById(id);
    if (!e) continue;
    const r = (e.closest('.control') || e).getBoundingClientRect();
    const own = e.getBoundingClientRect();
    out.rects[id] = {place: [r.left - origin.left, r.top - origin.top, r.width, r.height],
                     own: [own.left - origin.left, own.top - origin.top, own.width, own.height]};
  }
  return out;
})(%s)"""


class Failure(Exception):
    pass


def expected_state(reference, told):
    """What the page must show after a step of the reference: the fields that both
    toolkits have."""
    out = {}
    for name, c in reference["controls"].items():
        o = {"shown": c["shown"]}
        if "lines" in c:
            o["lines"] = c["lines"]
        else:
            o["text"] = c["text"]
        if name.startswith(("Option", "Check")):
            o["checked"] = c["checked"]
            o["enabled"] = c["enabled"]
        out[name] = o
    out["board"] = reference["board"]["name"]
    # What start-up tells, the desktop window tells while it is being made, before it can
    # be watched: the live region is held to the desktop from the first step's words on.
    if told is not None:
        out["told"] = told
    return out


def page_state(engine, expected):
    state = engine.js(STATE_JS % json.dumps([name for name in expected if name not in ("board", "told")]))
    if not state:
        return None
    told = state.get("told") or ""
    return {name: ({k: v for k, v in (state[name] or {}).items() if k in want} if isinstance(want, dict)
                   else (told if name == "told" else state[name]))
            for name, want in expected.items()}


def differences(want, got):
    if got is None:
        return ["no page state"]
    out = []
    for name, w in want.items():
        g = got.get(name)
        if w != g:
            out.append(f"  {name}: desktop {json.dumps(w, ensure_ascii=False)}\n"
                       f"  {' ' * len(name)}  page    {json.dumps(g, ensure_ascii=False)}")
    return out


def reference_of(tool, edition, ratio, steps, work):
    out = tempfile.mkdtemp(prefix=f"{edition}-{ratio}-", dir=work)
    env = {**os.environ, "QT_QPA_PLATFORM": "offscreen", "QT_SCALE_FACTOR": str(ratio),
           "XDG_RUNTIME_DIR": work}
    run = subprocess.run([tool, edition, out] + steps, env=env, capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise Failure(f"desktop_reference failed ({run.returncode}): {run.stderr}")
    with open(f"{out}/steps.json") as f:
        ref = json.load(f)
    if abs(ref["ratio"] - ratio) > 1e-6:
        raise Failure(f"the desktop window drew at ratio {ref['ratio']}, not {ratio}")
    ref["dir"] = out
    return ref


def blanked(picture, places, ref, ratio):
    """The picture with every control blanked, where the page puts it and where the
    design does."""
    draw = ImageDraw.Draw(picture)
    for name, r in places["rects"].items():
        for left, top, w, h in (r["place"], r["own"], ref["places"][name]):
            if w and h:
                draw.rectangle([int(left * ratio) - 1, int(top * ratio) - 1,
                                int((left + w) * ratio) + 1, int((top + h) * ratio) + 1], fill=(255, 0, 255))
    return picture


def compare_pictures(engine, ref, index, places, work, label):
    """The board's pixels on the page against the desktop's retained picture after the
    same step: every pixel outside the controls and texts, which each toolkit draws in
    its own way."""
    ratio = places["ratio"]
    desktop = Image.open(f"{ref['dir']}/{index}.png").convert("RGB")
    if places["canvas"] != [round(places["css"][0] * ratio), round(places["css"][1] * ratio)]:
        raise Failure(f"the canvas is {places['canvas']} pixels for {places['css']} CSS pixels at ratio {ratio}: "
                      "not at device pixels, so the browser scales it and it blurs")
    width = min(desktop.width, places["canvas"][0])
    height = min(desktop.height, places["canvas"][1])
    x, y = places["origin"]
    desktop = blanked(desktop.crop((0, 0, width, height)), places, ref, ratio)
    page = diff = None

    # A browser may show the state before it has painted it: the picture is waited for.
    def same():
        nonlocal page, diff
        page = engine.picture(x, y, width / ratio, height / ratio)
        if page.size != (width, height):
            raise Failure(f"the page's picture is {page.size}, not {(width, height)} device pixels")
        page = blanked(page, places, ref, ratio)
        diff = ImageChops.difference(page, desktop).convert("L").point(lambda v: 255 if v > 8 else 0)
        return not diff.getbbox()
    try:
        engines.wait_until("the page's board to look as the desktop's", same, STEP_TIMEOUT)
    except engines.EngineError:
        box = diff.getbbox()
        count = sum(1 for v in diff.getdata() if v)
        stem = f"{work}/{label}-{index}"
        page.save(f"{stem}-page.png")
        desktop.save(f"{stem}-desktop.png")
        raise Failure(f"{count} board pixels differ from the desktop's after step {index}, within {box} "
                      f"(device pixels; pictures in {stem}-page.png and -desktop.png)")


def check_accessibility(engine, ref_state, told):
    """Each list a listbox named by its heading, the board an image named as on the
    desktop, the buttons by their captions, the disk-count buttons one group named as on
    the desktop, the live region polite and holding the last
    words told."""
    problems = []
    wanted = [(name, ROLES[kind], c["name"]) for name, c in ref_state["controls"].items()
              for kind in ROLES if name.startswith(kind) and c["shown"]]
    wanted.append(("board", "img", ref_state["board"]["name"]))
    wanted.append(("diskCounts", "radiogroup", ref_state["diskCounts"]["name"]))
    if not ref_state["diskCounts"]["name"]:
        problems.append("  the desktop's disk-count group has no name to compare with")
    for element, role, name in wanted:
        got = engine.accessible(element)
        if "find" in got:  # Firefox: asked by role and name
            if not got["find"](role, name):
                problems.append(f"  {element}: no {role} named {name!r} is this element")
        else:
            got_role = engine.roles.get(got["role"], got["role"])
            if (got_role, got["name"]) != (role, name):
                problems.append(f"  {element}: {got_role} {got['name']!r}, the desktop's {role} {name!r}")
    live = engine.accessible("announcer")["live"]
    if live != "polite":
        problems.append(f"  the live region is {live!r}, not polite")
    shown = engine.js(f"document.getElementById('announcer').textContent.replace(/{TOLD_AGAIN}/g, '')") or ""
    if told is not None and shown != told:
        problems.append(f"  the live region holds {shown!r}, the desktop last told {told!r}")
    if problems:
        raise Failure("what a screen reader is given differs:\n" + "\n".join(problems))


def check_places(places, ref, ref_state):
    problems = []
    for name, r in places["rects"].items():
        if not ref_state["controls"][name]["shown"]:
            continue
        design = ref["places"][name]
        if any(abs(a - b) > 1 for a, b in zip(r["place"][:2], design[:2])):
            problems.append(f"  {name} at {r['place'][:2]}, the design's {design[:2]}")
    if problems:
        raise Failure("controls not where the design puts them:\n" + "\n".join(problems))


def open_page(engine, url):
    engine.reset()
    engine.open(url)

    def ready():
        try:
            return engine.js("document.documentElement.dataset.ready === '1'")
        except engines.EngineError:
            return False  # the old document going, the new one not there yet
    engines.wait_until(f"{url} to show its first picture", ready, STEP_TIMEOUT)


def run_case(engine, case, url, tool, work, label):
    name, edition, ratio, script = case
    steps = script.split()
    ref = reference_of(tool, edition, ratio, steps, work)
    states = ref["steps"]
    open_page(engine, url)
    places_js = PLACES_JS % json.dumps(list(ref["places"]))
    places = engine.js(places_js)
    check_places(places, ref, states[0])
    index = 0
    told = None

    def settle(i):
        want = expected_state(states[i], told)
        got = None

        def same():
            nonlocal got
            got = page_state(engine, want)
            return got == want
        try:
            engines.wait_until("the page to show the desktop's state", same, STEP_TIMEOUT)
        except engines.EngineError:
            raise Failure(f"after step {i} ({steps_done[-1] if steps_done else 'the start'}) the page "
                          "differs from the desktop:\n" + "\n".join(differences(want, got))) from None

    steps_done = []
    settle(0)
    for step in steps:
        if step == "@":
            compare_pictures(engine, ref, index, engine.js(places_js), work, label)
            continue
        if step == "?":
            check_accessibility(engine, states[index], told)
            continue
        if step == "x":
            if not engine.close_tab():
                raise Failure("closing the tab brought up a 'leave this page?' prompt")
            return
        perform(engine, step, places)
        steps_done.append(step)
        index += 1
        if states[index]["told"]:
            told = states[index]["told"][-1]
        settle(index)


def perform(engine, step, places):
    x0, y0 = places["origin"]
    if step == "ks":
        engine.key(" ")
    elif step == "H":
        engine.hold(" ", 3)
    elif step[0] in "kn":
        engine.key(step[1], keypad=step[0] == "n")
    elif step[0] == "t":
        px, py = (float(v) * 4 / 3 for v in step[1:].split(","))
        engine.tap(x0 + px, y0 + py)
    elif step[0] == "c":
        left, top, w, h = places["rects"][step[1:]]["own"]
        engine.click(x0 + left + w / 2, y0 + top + h / 2)
    else:
        raise Failure(f"no such step {step}")


class Server:
    """The pages from a static server on 127.0.0.1, on a port the system picks, for as
    long as the test runs."""

    def __init__(self, directory):
        handler = functools.partial(Quiet, directory=directory)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.port = self.httpd.server_address[1]

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class XServer:
    """MiniBrowser needs an X display: an Xvfb of the test's own, on a display it picks."""

    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, preexec_fn=engines.die_with_parent)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb gave no display")
        os.environ["DISPLAY"] = f":{number}"

    def stop(self):
        self.proc.terminate()
        self.proc.wait(10)


def start_engine(name, work, ratio):
    """A browser as on a screen of that ratio. The drivers' own emulated ratios
    (DevTools' device metrics, BiDi's viewport) leave a ResizeObserver's device-pixel box
    at CSS pixels, which no screen does."""
    if name == "chromium":
        return engines.Chromium(work, [f"--force-device-scale-factor={ratio}"])
    return engines.ENGINES[name](work, ratio)


def lost(engine):
    """Whether the engine's browser has lost its session (only WebKit's driver tells)."""
    return engine.lost() if engine is not None and hasattr(engine, "lost") else None


def loopback_up():
    """A network namespace of its own (the fresh systems' test runs) starts with its
    loopback down, and the drivers and the server speak over 127.0.0.1: as root, up it
    goes. A loopback that is up is left alone."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sH", b"lo", 0)
        flags = struct.unpack("16sH", fcntl.ioctl(s, 0x8913, request)[:18])[1]  # SIOCGIFFLAGS
        if not flags & 1 and os.geteuid() == 0:  # IFF_UP
            fcntl.ioctl(s, 0x8914, struct.pack("16sH", b"lo", flags | 1))  # SIOCSIFFLAGS


def main():
    engine_name, tool, pages = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    for page in ("tarvel.html", "mornix.html"):
        if not os.path.isfile(f"{pages}/{page}"):
            print(f"no {pages}/{page}: build the web pages first (make web)", file=sys.stderr)
            return 1
    loopback_up()
    work = tempfile.mkdtemp(prefix=f"web-{engine_name}-")
    server = Server(pages)
    x = XServer() if engine_name == "webkit" else None
    started = {}
    failures = 0
    began = time.monotonic()
    try:
        # WEB_TEST_CASES=2,5 runs those rows of the table alone.
        only = os.environ.get("WEB_TEST_CASES")
        for case in CASES:
            name, edition, ratio, script = case
            if only and str(CASES.index(case)) not in only.split(","):
                continue
            for origin in os.environ.get("WEB_TEST_ORIGINS", ",".join(ORIGINS)).split(","):
                url = (f"file://{pages}/{edition}.html" if origin == "file"
                       else f"http://127.0.0.1:{server.port}/{edition}.html")
                label = f"{engine_name}-{edition}-{origin}-{CASES.index(case)}"
                for attempt in (1, 2):
                    t = time.monotonic()
                    try:
                        # A screen's ratio is the browser's from its start: each ratio a
                        # browser of its own.
                        if ratio not in started:
                            started[ratio] = start_engine(engine_name, work, ratio)
                        run_case(started[ratio], case, url, tool, work, label)
                        print(f"PASS {engine_name}: {edition} from {origin}: {name} ({time.monotonic() - t:.1f} s)")
                        break
                    except (Failure, engines.EngineError) as e:
                        failure = str(e)
                    except Exception:
                        failure = traceback.format_exc()
                    # A web process that dies under a busy machine takes the browser's whole
                    # session with it: the case once more in a new browser, said out loud. A
                    # page that kills its engine kills the second one too.
                    gone = lost(started.get(ratio))
                    if gone is not None and attempt == 1:
                        print(f"RETRY {engine_name}: {edition} from {origin}: {name}: the browser lost "
                              f"its session, after:\n{failure}\nthe driver's last words:\n{gone}")
                        started.pop(ratio).quit()
                        continue
                    failures += 1
                    print(f"FAIL {engine_name}: {edition} from {origin}: {name}:\n{failure}")
                    break
                sys.stdout.flush()
    finally:
        for e in started.values():
            e.quit()
        server.stop()
        if x:
            x.stop()
    print(f"{engine_name}: {failures} failed, in {time.monotonic() - began:.1f} s")
    if failures:
        print(f"what the failures left (pictures, profiles): {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
