#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The web pages in headless Chromium: the time to the first picture of a first visit (a
# browser with a new profile for each load) against a bare page
# with the same controls, texts and faces and no program, and against that bare page with the
# page's scripts and WebAssembly in it as text that nothing runs (what its bytes alone
# cost); each file's size; the CPU while a demonstration waits; one move's cost. Prints
# a table and one line per target,
# `target met: …` or `TARGET MISSED: …`.
#
#   measure.py WEB_BUILD [ROUNDS]
import gzip
import os
import re
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium  # noqa: E402

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 21
pages = ["tarvel", "mornix"]


def verdict(what, value, unit, bound, target):
    met = value < target if bound == "under" else value <= target
    if met:
        print(f"target met: {what} {value:.2f}{unit} ({bound} {target:.2f})")
    else:
        print(f"TARGET MISSED: {what} {value:.2f}{unit}, {value - target:.2f} over the target of {bound} {target:.2f}")


PROGRAM_READY = "document.documentElement.dataset.ready === '1'"


def first_visit(url, ready):
    """The milliseconds from the navigation's start to the first contentful paint of `url`,
    in a browser of its own with a profile never used before: no code cache, no compiled
    WebAssembly, nothing the page left behind, as a pupil's first visit meets it. Taken
    from the browser's trace, to the microsecond: the page's own figure is rounded to
    4 ms. None where the page painted nothing."""
    browser = Chromium()
    try:
        browser.trace_start("loading", "blink.user_timing")
        browser.open(url, ready=ready)
        time.sleep(0.2)  # the paint's record reaches the trace after the frame
        events = browser.trace_end()
    except RuntimeError as error:
        print(f"{url}: {error}", file=sys.stderr)
        return None
    finally:
        browser.close()
    starts = {e["args"]["data"]["navigationId"]: e["ts"] for e in events
              if e["name"] == "navigationStart" and e["args"].get("data", {}).get("documentLoaderURL") == url}
    paints = [e["ts"] - starts[e["args"]["data"]["navigationId"]] for e in events
              if e["name"] == "firstContentfulPaint" and e["args"].get("data", {}).get("navigationId") in starts]
    return paints[0] / 1000 if len(paints) == 1 else None


def renderer_cpu():
    """Seconds of CPU of Chromium's renderer processes so far."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            cmdline = open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")
            if not cmdline or not cmdline[0].endswith(b"chromium") or b"--type=renderer" not in cmdline:
                continue
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        except (FileNotFoundError, ProcessLookupError, IndexError):
            continue
    return total


MOVES = r"""
(async () => {
  const key = k => window.dispatchEvent(new KeyboardEvent("keydown", {key: k, code: "Digit" + k}));
  const settled = async () => { while (Dom.queue.length || !Dom.wake) await Promise.resolve(); };
  const times = [];
  await settled();
  for (let i = 0; i < 400; ++i) {
    const [from, to] = i % 2 ? ["2", "1"] : ["1", "2"];
    const t0 = performance.now();
    key(from); key(to);
    await settled();
    times.push(performance.now() - t0);
  }
  return times;
})()
"""

print("The web pages in headless Chromium " + os.popen("chromium --version 2>/dev/null").read().strip())
print()
print("| page | size (KB) | gzipped (KB) |")
print("|---|---|---|")
sizes = {}
for page in pages:
    data = open(f"{build}/{page}.html", "rb").read()
    sizes[page] = (len(data) / 1000, len(gzip.compress(data, 9)) / 1000)
    print(f"| {page}.html | {sizes[page][0]:.1f} | {sizes[page][1]:.1f} |")
print()

scratch = tempfile.mkdtemp(prefix="web-bench-", dir=build)
results = {}
# By page and kind, each round's first visit; by page, each round's ratios to its bare page.
visits = {page: {"program": [], "bare": [], "inert": []} for page in pages}
ratios = {page: {"program": [], "inert": []} for page in pages}
try:
    # The bare pages: what each program has shown, without the program.
    browser = Chromium()
    try:
        for page in pages:
            browser.open(f"file://{build}/{page}.html")
            html = browser.evaluate("document.documentElement.outerHTML")
            html = re.sub(r"<script\b.*?</script>", "", html, flags=re.S).replace(' data-ready="1"', "")
            # Nor its icon, which the program gives only after its first picture.
            html = re.sub(r'<link rel="icon"[^>]*>', "", html)
            open(f"{scratch}/{page}-bare.html", "w", encoding="utf-8").write("<!DOCTYPE html>\n" + html)
            # The bare page with the program's scripts and WebAssembly in it as text that
            # nothing runs: what the page's bytes alone cost its first picture.
            program = open(f"{build}/{page}.html", encoding="utf-8").read()
            inert = "".join(s.replace("<script>", '<script type="text/plain">', 1)
                            for s in re.findall(r"<script>.*?</script>", program, flags=re.S))
            open(f"{scratch}/{page}-inert.html", "w", encoding="utf-8").write(
                "<!DOCTYPE html>\n" + html.replace("</body>", inert + "</body>", 1))
    finally:
        browser.close()

    # First visits, the page, its bare page and the bare page with the page's bytes in
    # turn, the order reversed every other round so that a machine growing busier or
    # quieter weighs on all alike.
    for round in range(rounds):
        for page in pages:
            order = [("bare", f"file://{scratch}/{page}-bare.html", "true"),
                     ("inert", f"file://{scratch}/{page}-inert.html", "true"),
                     ("program", f"file://{build}/{page}.html", PROGRAM_READY)]
            times = {kind: first_visit(url, ready) for kind, url, ready in order[::1 if round % 2 else -1]}
            for kind, t in times.items():
                if t:
                    visits[page][kind].append(t)
            for kind in ratios[page]:
                if times[kind] and times["bare"]:
                    ratios[page][kind].append(times[kind] / times["bare"])

    browser = Chromium()
    try:
        for page in pages:
            url = f"file://{build}/{page}.html"
            browser.open(url)
            times = browser.evaluate(MOVES)
            moves = sorted(times)
            move_median, move_p95 = statistics.median(moves), moves[int(len(moves) * 0.95)]

            # A demonstration waiting for its first press.
            browser.evaluate("Check1.click()")
            time.sleep(1)
            before, t0 = renderer_cpu(), time.time()
            time.sleep(5)
            waiting = (renderer_cpu() - before) / (time.time() - t0) * 100
            results[page] = (move_median, move_p95, waiting)
    finally:
        browser.close()
finally:
    for f in os.listdir(scratch):
        os.remove(os.path.join(scratch, f))
    os.rmdir(scratch)


def median(xs):
    return statistics.median(xs) if xs else float("nan")


def quartiles(xs):
    if len(xs) < 2:
        return "–"
    q = statistics.quantiles(xs, n=4)
    return f"{q[0]:.2f}–{q[2]:.2f}"


print(f"| page | first visit's first picture, median of {rounds} (ms) | bare page's first visit (ms) |"
      " × bare, median of the rounds | quartiles of the rounds' ratios |"
      " bare page with the page's bytes as inert text (ms) | × bare | one move, median (ms) |"
      " 95th percentile (ms) | CPU while a demonstration waits (% of a core) |")
print("|---|---|---|---|---|---|---|---|---|---|")
for page in pages:
    v, r = visits[page], ratios[page]
    mm, mp, w = results[page]
    print(f"| {page} | {median(v['program']):.1f} | {median(v['bare']):.1f} | {median(r['program']):.2f} |"
          f" {quartiles(r['program'])} | {median(v['inert']):.1f} | {median(r['inert']):.2f} |"
          f" {mm:.3f} | {mp:.3f} | {w:.2f} |")
print()
for page in pages:
    page_ratios = ratios[page]["program"]
    mm, mp, w = results[page]
    # A round where either page painted nothing counts against the target, not for it.
    if len(page_ratios) < rounds:
        print(f"TARGET MISSED: {page}.html's first visit: {rounds - len(page_ratios)} of {rounds} rounds painted nothing")
    else:
        verdict(f"{page}.html's first visit's first picture against its bare page's",
                statistics.median(page_ratios), " ×", "at most", 1.10)
    verdict(f"{page}.html's size", sizes[page][0], " KB", "at most", 250)
    verdict(f"{page}.html gzipped", sizes[page][1], " KB", "at most", 100)
    verdict(f"{page}.html's CPU while a demonstration waits", w, " % of a core", "under", 1)
    verdict(f"{page}.html's one move, 95th percentile,", mp, " ms", "under", 1)
