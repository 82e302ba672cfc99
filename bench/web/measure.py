#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The web pages in headless Chromium: the time to the first picture against a bare page
# with the same controls, texts and faces and no program; each file's size; the CPU
# while a demonstration waits; one move's cost. Prints a table and one line per target,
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


def first_paint(browser, url):
    browser.call("Page.navigate", url="about:blank")
    browser.open(url, ready="true" if "bare" in url else "document.documentElement.dataset.ready === '1'")
    return browser.evaluate(
        "new Promise(r => { const f = () => { const e = performance.getEntriesByName('first-contentful-paint')[0];"
        " e ? r(e.startTime) : setTimeout(f, 5); }; f(); })")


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

browser = Chromium()
scratch = tempfile.mkdtemp(prefix="web-bench-", dir=build)
results = {}
try:
    for page in pages:
        url = f"file://{build}/{page}.html"
        browser.open(url)
        # The bare page: what the program has shown, without the program.
        html = browser.evaluate("document.documentElement.outerHTML")
        html = re.sub(r"<script\b.*?</script>", "", html, flags=re.S).replace(' data-ready="1"', "")
        bare = f"{scratch}/{page}-bare.html"
        open(bare, "w", encoding="utf-8").write("<!DOCTYPE html>\n" + html)
        ratios, program_times, bare_times = [], [], []
        for _ in range(rounds):
            b = first_paint(browser, "file://" + bare)
            p = first_paint(browser, url)
            bare_times.append(b)
            program_times.append(p)
            ratios.append(p / b)
        results[page] = (statistics.median(program_times), statistics.median(bare_times), statistics.median(ratios))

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
        results[page] += (move_median, move_p95, waiting)
finally:
    browser.close()
    for f in os.listdir(scratch):
        os.remove(os.path.join(scratch, f))
    os.rmdir(scratch)

print(f"| page | first picture, median of {rounds} (ms) | bare page (ms) | × bare, median of the rounds |"
      " one move, median (ms) | 95th percentile (ms) | CPU while a demonstration waits (% of a core) |")
print("|---|---|---|---|---|---|---|")
for page in pages:
    p, b, r, mm, mp, w = results[page]
    print(f"| {page} | {p:.1f} | {b:.1f} | {r:.2f} | {mm:.3f} | {mp:.3f} | {w:.2f} |")
print()
for page in pages:
    p, b, r, mm, mp, w = results[page]
    verdict(f"{page}.html's first picture against its bare page", r, " ×", "at most", 1.10)
    verdict(f"{page}.html's size", sizes[page][0], " KB", "at most", 250)
    verdict(f"{page}.html gzipped", sizes[page][1], " KB", "at most", 100)
    verdict(f"{page}.html's CPU while a demonstration waits", w, " % of a core", "under", 1)
    verdict(f"{page}.html's one move, 95th percentile,", mp, " ms", "under", 1)
