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

import functools
import http.server
import json
import os
import shutil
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
# repeats), aL aR aU aD the arrows, t<x>,<y> a tap on the window in points, m<x>,<y> a click there
# by the mouse, c<Name> a click on a control, r the window made taller by its corner (f by a
# finger), @ the board's pixels, ? the
# accessibility tree, = the logs read whole, x the tab closed. A k1 after a
# demonstration's end shows that its last press started nothing more: the key would be
# ignored inside one. Where the focus is, is held to the desktop after every step.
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
    ("a resize by the corner is no click on the board", "tarvel", 1, "k1 r k2 cCheck2 ?"),
    ("a resize by the corner plays no move of a demonstration", "tarvel", 1, "cOption2 cCheck1 r ks r ks"),
    ("a finger makes the page taller by its corner, to 更多信息", "tarvel", 1, "k1 f k2 cCheck2"),
    ("a space on the selected count starts over", "mornix", 1, "cOption3 k1 k2 ks"),
    ("a space on the selected count starts over", "tarvel", 1, "cOption2 k1 k2 ks ks"),
    ("a click on the board leaves the focus where it was", "mornix", 1, "cOption3 k1 t300,150 ks"),
    ("a demonstration ended by a tap leaves the focus on 自动演示", "tarvel", 1,
     "cOption2 cCheck1" + " t300,150" * 3 + " ks"),
    ("a demonstration ended by a click leaves the focus on 自动演示", "mornix", 1,
     "cOption2 cCheck1" + " m300,150" * 4 + " ks"),
    ("the arrows stop at the ends", "tarvel", 1, "cOption5 aR aD aL aU aL aL aL aD"),
    ("the arrows stop at the ends", "mornix", 1, "cOption2 aL aU aR"),
    ("the 5-disk trace reads whole", "mornix", 1, "cOption5 cCheck1" + " ks" * 20 + " ="),
    # Rows of their own, not held to the desktop step by step.
    *((f"whole and centred on every screen at {int(zoom * 100)} %, also after ticking 自动演示", edition, zoom,
       "!screens") for zoom in (1, 1.5, 2) for edition in ("tarvel", "mornix")),
    ("the board drawn under a device-preview mode", "tarvel", 1, "!preview"),
    ("the board drawn under a device-preview mode", "mornix", 1, "!preview"),
    ("axe-core finds nothing", "tarvel", 1, "!axe"),
    ("axe-core finds nothing", "mornix", 1, "!axe"),
]

# axe-core as `make web-test-deps` installs it from npm.
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "axe", "node_modules", "axe-core", "axe.min.js")

# The screens a school has, in device pixels: a phone held sideways, a tablet upright,
# laptops, a Chromebook, a projector; each at the zoom of the row (the ratio of its
# browser), which leaves the page that many times fewer CSS pixels.
SCREENS = [(844, 390), (768, 1024), (1280, 800), (1366, 768), (1024, 768), (1920, 1080)]

ORIGINS = ("file", "http")
STEP_TIMEOUT = float(os.environ.get("WEB_TEST_STEP_TIMEOUT", 60))
ROLES = {"Option": "radio", "Check": "checkbox", "List": "listbox"}
# An empty log until its first line: a group that calls itself a list.
EMPTY_LIST = "group"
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
      o.text = e.closest('label') ? e.closest('label').textContent : '';
    } else if (e.matches('.list')) {
      o.lines = [...e.querySelectorAll('[role=option]')].map(x => x.innerText.replace(/\\u00a0/g, ' '));
    } else {
      o.text = e.textContent;
    }
    out[id] = o;
  }
  const board = document.getElementById('board'), told = document.getElementById('announcer');
  out.board = board && board.getAttribute('aria-label');
  out.told = told && told.textContent.replace(/\\u200b/g, '');
  const at = document.activeElement;
  out.focus = at && at !== document.body ? at.id : '';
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
    out["focus"] = reference["focus"]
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
                   else (told if name == "told" else state.get(name)))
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
    # Offscreen, on a screen that holds the window at the ratio where the test is given one.
    platform = os.environ.get("REFERENCE_PLATFORM") or "offscreen"
    env = {**os.environ, "QT_QPA_PLATFORM": platform, "QT_SCALE_FACTOR": str(ratio),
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
    """Each list a listbox (a group while empty) named by its heading, the board an
    image named as on the desktop, the buttons by their captions, the disk-count buttons
    one group named as on the desktop, the live region polite and holding the last
    words told."""
    problems = []
    wanted = [(name, EMPTY_LIST if kind == "List" and not c["lines"] else ROLES[kind], c["name"])
              for name, c in ref_state["controls"].items() for kind in ROLES if name.startswith(kind) and c["shown"]]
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


# Each shown log's lines: how wide the widest is, how wide and tall the view is that
# they read in, how tall a row is, and the log's box inside its frame.
LOGS_JS = """[...document.querySelectorAll('#form .list')].filter(l => l.checkVisibility()).map(l => {
  const range = document.createRange();
  let widest = 0;
  for (const line of l.children) {
    range.selectNodeContents(line);
    widest = Math.max(widest, range.getBoundingClientRect().width);
  }
  const row = l.firstElementChild ? l.firstElementChild.getBoundingClientRect().height : 0;
  const view = l.getBoundingClientRect(), box = l.parentElement;
  return {id: l.id, lines: l.childElementCount, widest: widest + 1, view: [l.clientWidth, l.clientHeight],
          row: row, box: [box.clientWidth, box.clientHeight], scrolled: l.scrollLeft};
})"""


def check_logs_whole(engine):
    """Every line of every log reads to its end and the view shows as many whole rows as
    its box holds: no bar of the browser's takes the lines' width or a row's height."""
    problems = []
    for log in engine.js(LOGS_JS):
        width, height = log["view"]
        if log["widest"] > width + 0.5:
            problems.append(f"  {log['id']}: a line {log['widest']:.1f} pixels wide in a view {width} wide")
        if width < log["box"][0] or height < log["box"][1]:
            problems.append(f"  {log['id']}: a view of {log['view']} in a box of {log['box']}")
        if log["lines"] * log["row"] > height and int(height // log["row"]) < int(log["box"][1] // log["row"]):
            problems.append(f"  {log['id']}: {int(height // log['row'])} whole rows in a box that holds "
                            f"{int(log['box'][1] // log['row'])}")
    if problems:
        raise Failure("the logs do not read whole:\n" + "\n".join(problems))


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


# Where the focus is when the document has loaded: a screen reader that finds it on no
# control reads the page as a document, and the first keys go to its own commands.
FOCUS_AT_LOAD_JS = ("addEventListener('load', () => { const at = document.activeElement;"
                    " window.focusAtLoad = at && at !== document.body ? at.id : null; }, true);")


def open_page(engine, url):
    engine.reset()
    # WebKit's driver runs no script before the page's.
    first = FOCUS_AT_LOAD_JS if engine.name != "webkit" else None
    if first:
        engine.open(url, first)
    else:
        engine.open(url)
    wait_ready(engine, f"{url} to show its first picture")
    if first:
        at_load = engines.wait_until("the page to load", lambda: engine.js(
            "document.readyState === 'complete' && [window.focusAtLoad]"), STEP_TIMEOUT)[0]
        focus = engine.js("document.activeElement.id")
        if at_load != focus:
            raise Failure(f"at load the focus was on {at_load or 'no control'}, not on {focus}")


def wait_ready(engine, what):
    def ready():
        try:
            return engine.js("document.documentElement.dataset.ready === '1'")
        except engines.EngineError:
            return False  # the old document going, the new one not there yet
    engines.wait_until(what, ready, STEP_TIMEOUT)


# How the design stands in the window: the form's box and its design size, the window's
# inside, the board's box and backing, the page's scroll, the focus's box. The form's
# box on the screen is that of the box round it: WebKit tells the boxes inside a zoomed
# element in the element's own pixels, which are mapped onto it here.
FIT_JS = """(() => {
  const root = document.documentElement, form = document.getElementById('form');
  const board = document.getElementById('board'), screen = form.parentElement.getBoundingClientRect();
  const own = form.getBoundingClientRect(), k = screen.width / own.width;
  const box = e => { const r = e.getBoundingClientRect();
                     return [screen.left + (r.left - own.left) * k, screen.top + (r.top - own.top) * k,
                             screen.left + (r.right - own.left) * k, screen.top + (r.bottom - own.top) * k]; };
  const at = document.activeElement;
  return {form: box(form), design: [parseFloat(form.style.width), parseFloat(form.style.height)],
          view: [root.clientWidth, root.clientHeight], ratio: devicePixelRatio,
          board: box(board), canvas: [board.width, board.height],
          scroll: [scrollX, scrollY, root.scrollWidth, root.scrollHeight],
          focus: at && at !== document.body ? [at.id, box(at.closest('.control') || at)] : null};
})()"""


def fit_problems(fit, width, height):
    """What keeps the design from standing whole and centred, as large as the window
    holds and at most at the zoom's size, with its board at device pixels; the form
    whole holds Tarvel's resize corner too."""
    problems = []
    left, top, right, bottom = fit["form"]
    view_w, view_h = fit["view"]
    if view_w > width or view_h > height:
        problems.append(f"the window's inside is {fit['view']}, not {[width, height]}")
    # The 1-pixel frame round the form is part of the design.
    if left < 1 - 0.01 or top < 1 - 0.01 or right > view_w - 1 + 0.01 or bottom > view_h - 1 + 0.01:
        problems.append(f"the form at {fit['form']} is not whole in a window of {fit['view']}")
    # Within a pixel each side, the form starting on a device pixel.
    if abs(left - (view_w - right)) > 2 or abs(top - (view_h - bottom)) > 2:
        problems.append(f"the form at {fit['form']} is not centred in a window of {fit['view']}")
    scale = (right - left) / fit["design"][0]
    largest = min(1, (view_w - 2) / fit["design"][0], (view_h - 2) / fit["design"][1])
    if abs(scale - largest) > 0.005:
        problems.append(f"the design is shown at {scale:.3f} of its size, not at {largest:.3f}")
    if fit["scroll"] != [0, 0, view_w, view_h]:
        problems.append(f"the page scrolls: scrolled to and as large as {fit['scroll']}")
    ratio = fit["ratio"]
    b_left, b_top, b_right, b_bottom = fit["board"]
    want = [(b_right - b_left) * ratio, (b_bottom - b_top) * ratio]
    if any(abs(c - w) > 1 for c, w in zip(fit["canvas"], want)):
        problems.append(f"the board's canvas is {fit['canvas']} pixels on {want} device pixels")
    if fit["focus"]:
        f_left, f_top, f_right, f_bottom = fit["focus"][1]
        if f_left < left - 1 or f_top < top - 1 or f_right > right + 1 or f_bottom > bottom + 1:
            problems.append(f"the focus, on {fit['focus'][0]} at {fit['focus'][1]}, is out of the form")
    return problems


# Each check box and option button in the form's view: the box round its caption and
# its own label, and whether a touch anywhere on a 24-pixel square at its left, where
# its mark is, reaches it (a 3-pixel grid); a caption's right end may lie under the
# next control, as on the desktop.
FINGER_JS = """(() => {
  const form = document.getElementById('form').getBoundingClientRect();
  return [...document.querySelectorAll('#form input')].filter(i => i.checkVisibility()).map(i => {
    const boxes = [...i.labels].map(l => l.getBoundingClientRect()).filter(r => r.width);
    const left = Math.min(...boxes.map(r => r.left)), top = Math.min(...boxes.map(r => r.top));
    const right = Math.max(...boxes.map(r => r.right)), bottom = Math.max(...boxes.map(r => r.bottom));
    const reach = (x, y) => { const e = document.elementFromPoint(x, y), l = e && e.closest('label');
                              return e === i || (l && l.control === i); };
    const middle = (top + bottom) / 2, square = [];
    for (let x = left + .5; x < left + 24; x += 3)
      for (let y = middle - 11.5; y < middle + 12; y += 3) square.push([x, y]);
    return {id: i.id, size: [right - left, bottom - top], inView: bottom <= form.bottom,
            reached: square.every(([x, y]) => reach(x, y))};
  }).filter(t => t.inView);
})()"""


def check_fingers(engine):
    """Every check box and option button takes a finger's touch over at least 24 × 24
    CSS pixels at 1 ×, none of it under another control."""
    problems = [f"  {t['id']}: {t['size'][0]:.0f} × {t['size'][1]:.0f} pixels"
                f"{'' if t['reached'] else ', not all of it reaching the control'}"
                for t in engine.js(FINGER_JS) if min(t["size"]) < 24 or not t["reached"]]
    if problems:
        raise Failure("controls too small for a finger:\n" + "\n".join(problems))


def run_screens(engine, url, zoom):
    """Each screen, with the demonstration's box unticked and then ticked: the design
    whole, centred, as large as the window and the zoom allow, without a scroll; and at
    1 × the finger's targets."""
    open_page(engine, url)
    if zoom == 1:
        check_fingers(engine)
    ratio = engine.js("devicePixelRatio")
    if ratio != zoom:
        print(f"NOTE {engine.name}: {int(zoom * 100)} % is a ratio of {ratio} in this browser")
    for ticked in (False, True):
        if ticked:
            x, y = engine.js("(r => [r.left + r.width / 2, r.top + r.height / 2])"
                             "(document.getElementById('Check1').getBoundingClientRect())")
            engine.click(x, y)
            engines.wait_until("自动演示 to be ticked", lambda: engine.js("document.getElementById('Check1').checked"),
                               STEP_TIMEOUT)
        for screen in SCREENS:
            width, height = (int(v / zoom) for v in screen)
            engine.viewport(width, height)
            got = engine.js("[document.documentElement.clientWidth, document.documentElement.clientHeight]")
            if got != [width, height]:
                # MiniBrowser's own bar keeps its window wider than a phone held sideways
                # at 200 %: the design is held to the window it does get, smaller than
                # the design all the same.
                print(f"NOTE {engine.name}: a window of {got} CSS pixels for {width} × {height}")
                width, height = got
            problems = []

            def fits():
                nonlocal problems
                problems = fit_problems(engine.js(FIT_JS), width, height)
                return not problems
            try:
                engines.wait_until("the design to fit the window", fits, 10)
            except engines.EngineError:
                raise Failure(f"on {screen[0]} × {screen[1]} at {int(zoom * 100)} %"
                              f"{' with 自动演示 ticked' if ticked else ''}:\n  " + "\n  ".join(problems)) from None


def run_preview(engine, url, tool, edition, work, label):
    """Under a device-preview mode the board is drawn whole: the canvas holds the
    desktop's picture at the ratio that it is drawn at."""
    if not hasattr(engine, "preview"):
        return  # WebKitGTK's MiniBrowser has none
    open_page(engine, url)
    engine.preview(1024, 768, 2)
    engines.wait_until("the page to take the preview's ratio", lambda: engine.js("devicePixelRatio") == 2,
                       STEP_TIMEOUT)
    # Loaded again under the mode, as Lighthouse loads it and as a reload in the
    # device toolbar does.
    engine.js("(document.documentElement.dataset.ready = '', location.reload(), 1)")
    wait_ready(engine, "the page to show its first picture again")
    ratio = None

    def drawn():
        nonlocal ratio
        ratio = engine.js("Dom.board.width / parseFloat(Dom.board.style.width)")
        return engine.js("Dom.queue.length === 0") and abs(ratio - round(ratio)) < 1e-6
    engines.wait_until("the board drawn at a whole ratio", drawn, STEP_TIMEOUT)
    ratio = round(ratio)
    ref = reference_of(tool, edition, ratio, ["@"], work)
    data = engine.js("Dom.board.toDataURL('image/png')").split(",", 1)[1]
    page = engines.png(data)
    desktop = Image.open(f"{ref['dir']}/0.png").convert("RGB")
    width, height = min(page.width, desktop.width), min(page.height, desktop.height)
    design = {"rects": {name: {"place": p, "own": p} for name, p in ref["places"].items()}}
    page = blanked(page.crop((0, 0, width, height)), design, ref, ratio)
    desktop = blanked(desktop.crop((0, 0, width, height)), design, ref, ratio)
    diff = ImageChops.difference(page, desktop).convert("L").point(lambda v: 255 if v > 8 else 0)
    if diff.getbbox():
        stem = f"{work}/{label}-preview"
        page.save(f"{stem}-page.png")
        desktop.save(f"{stem}-desktop.png")
        raise Failure(f"the board's canvas differs from the desktop's picture at {ratio} × within "
                      f"{diff.getbbox()} (pictures in {stem}-page.png and -desktop.png)")


def run_axe(engine, url):
    """axe-core's every rule, best practices included, over the page as it opens."""
    if not os.path.isfile(AXE):
        raise Failure(f"no {AXE}: make web-test-deps installs it")
    with open(AXE, encoding="utf-8") as f:
        source = f.read()
    open_page(engine, url)
    engine.js(f"((0, eval)({json.dumps(source)}), 1)")
    engine.js("(window.axeFound = null, axe.run(document).then(r => window.axeFound = JSON.stringify("
              "r.violations.map(v => ({rule: v.id, impact: v.impact, where: v.nodes.map(n => n.target.join(' '))})))"
              ", e => window.axeFound = JSON.stringify([{rule: 'axe failed', impact: String(e), where: []}])), 1)")
    found = json.loads(engines.wait_until("axe-core's findings", lambda: engine.js("window.axeFound"), STEP_TIMEOUT))
    if found:
        raise Failure("axe-core finds:\n" + "\n".join(f"  {v['rule']} ({v['impact']}): {', '.join(v['where'])}"
                                                        for v in found))


def run_case(engine, case, url, tool, work, label):
    name, edition, ratio, script = case
    if script == "!screens":
        return run_screens(engine, url, ratio)
    if script == "!preview":
        return run_preview(engine, url, tool, edition, work, label)
    if script == "!axe":
        return run_axe(engine, url)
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
        if step == "=":
            check_logs_whole(engine)
            continue
        if step == "x":
            if not engine.close_tab():
                raise Failure("closing the tab brought up a 'leave this page?' prompt")
            return
        perform(engine, step, places)
        if step in ("r", "f"):  # the form stays centred: its controls move
            places = engine.js(places_js)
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
    elif step[0] in "tm":
        px, py = (float(v) * 4 / 3 for v in step[1:].split(","))
        (engine.tap if step[0] == "t" else engine.click)(x0 + px, y0 + py)
    elif step[0] == "a":
        engine.arrow(step[1])
    elif step in ("r", "f"):
        # Down by 100 CSS pixels: the form stays centred, so it grows by twice that.
        # From 6 pixels inside the form's bottom right, where a user takes the corner.
        x, y = engine.js("(r => [r.right - 6, r.bottom - 6])(document.getElementById('form').getBoundingClientRect())")
        engine.drag(x, y, 0, 100, finger=step == "f")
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
        self.proc, number = engines.xvfb(lambda args, **options: subprocess.Popen(
            args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=engines.die_with_parent,
            **options))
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


def main():
    engine_name, tool, pages = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    for page in ("tarvel.html", "mornix.html"):
        if not os.path.isfile(f"{pages}/{page}"):
            print(f"no {pages}/{page}: build the web pages first (make web)", file=sys.stderr)
            return 1
    engines.loopback_up()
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
