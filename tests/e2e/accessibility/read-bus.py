# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Mornix and reads it through the AT-SPI bus only, as a screen reader does:
the three logs line by line, the board in words and what the program has a screen
reader say, following a reset, manual moves to the solved board and a whole 3-disk
demonstration that xdotool types from outside; then where Tarvel's focus waits while its
demonstration runs. Exits non-zero on the first thing that is not as it should be.
Arguments: the mornix, keys_once and tarvel programs."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BOUND = 10.0  # the longest any wait may take, in seconds

program = subprocess.Popen([sys.argv[1]], stderr=subprocess.PIPE)
events = []  # (type, name of the source) of every event heard
said = []  # the words of every announcement heard, in order


def fail(what):
    print("FAIL:", what, file=sys.stderr)
    program.kill()
    sys.exit(1)


def pump(seconds=0.0):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(test, what):
    """Waits until test() holds; `what` says what was awaited, or is a function that says
    it when the wait has ended in vain, so that it tells what was seen last."""
    end = time.monotonic() + BOUND
    while time.monotonic() < end:
        pump()
        try:
            value = test()
        except Exception:  # an object going away while it is read
            value = None
        if value:
            return value
        time.sleep(0.02)
    if callable(what):
        try:
            what = what()
        except Exception as error:  # gone by now too
            what = "a wait ended in vain, and what was seen could not be read: %s" % error
    fail(what)


def heard(event):
    try:
        events.append((event.type, event.source.name))
    except Exception:
        events.append((event.type, None))
        return
    # Qt 6.8 sends announcements; before that, a notification object is shown.
    if event.type == "object:announcement":
        said.append(event.any_data)
    elif event.type == "object:state-changed:showing" and event.detail1 and \
            event.source.getRoleName() == "notification":
        said.append(event.source.name)


def find_window(caption="Mornix"):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == caption.lower() and app.childCount > 0:
            window = app.getChildAtIndex(0)
            if window.name == caption and window.childCount > 0:
                return window
    return None


def open_window(caption):
    """The program's window on the bus, and its X window id, with the keyboard focus."""
    found = wait_for(lambda: find_window(caption), "%s on the accessibility bus" % caption)
    found_id = wait_for(
        lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % caption],
                               capture_output=True, text=True).stdout.split()[0],
        "%s's X window" % caption)
    xdotool("windowfocus", "--sync", found_id)
    return found, found_id


def focused_while_demonstrating(name):
    """The object named `name` has the focus while the demonstration runs, and a screen
    reader was told so."""
    wait_for(lambda: ("object:state-changed:focused", name) in events
             and child_named(window, role_of[name], name).getState().contains(pyatspi.STATE_FOCUSED),
             "the focus on %r while the demonstration runs; events heard: %r" % (name, events))


def child_named(parent, role, name):
    """The child of `parent` with that role and name, or one inside a group (a panel)
    of its children: the disk-count buttons stand in one."""
    for i in range(parent.childCount):
        c = parent.getChildAtIndex(i)
        if c.getRoleName() == role and c.name == name:
            return c
        if c.getRoleName() == "panel":
            inside = child_named(c, role, name)
            if inside is not None:
                return inside
    return None


def lines(lst):
    out = []
    for i in range(lst.childCount):
        item = lst.getChildAtIndex(i)
        if item.getRoleName() != "list item":
            fail("line %d of %r is a %s" % (i + 1, lst.name, item.getRoleName()))
        out.append(item.name)
    return out


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def key(name):
    xdotool("key", name)


def click(role, name):
    """Clicks a button of the window where a pointer does (see ScreenPlaces.h): the middle
    of its indicator, the square as tall as the button at its left end, found where the
    bus places the button on the screen, against the window's own place there."""
    button = child_named(window, role, name)
    if button is None:
        fail("no %s %r on the bus" % (role, name))
    box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    corner = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    half = box.height // 2
    xdotool("mousemove", "--window", window_id, str(box.x - corner.x + half), str(box.y - corner.y + half),
            "click", "1")


def board_says(text, what):
    wait_for(lambda: board.name == text,
             lambda: "%s: the board reads %r, not %r" % (what, board.name, text))


def hear(words, what):
    """The next announcement says `words`, and nothing else was said since the last."""
    wait_for(lambda: said, "%s: nothing was said" % what)
    if said != [words]:
        fail("%s: said %r, not %r" % (what, said, words))
    said.clear()


def move_line(k, n, start, goal):
    return "%s 把 %d号盘从第 %d号柱移到第 %d号柱，记作： %d# %d-> %d" % (
        ("%3d" % k), n, start, goal, n, start, goal)


# The events a screen reader listens to, among others.
pyatspi.Registry.registerEventListener(
    heard, "object:children-changed", "object:property-change:accessible-name", "object:state-changed",
    "object:announcement")

window, window_id = open_window("Mornix")

calls = child_named(window, "list", "调用顺序")
executions = child_named(window, "list", "执行顺序")
moves = child_named(window, "list", "移动步骤")
board = next((window.getChildAtIndex(i) for i in range(window.childCount)
              if window.getChildAtIndex(i).getRoleName() == "image"), None)
demonstrate = child_named(window, "check box", "自动演示")
if not (calls and executions and moves and board and demonstrate):
    fail("the three logs, the board and the demonstration's box, by role and name")
# The disk-count buttons, in a group named by what they count.
disk_counts = child_named(window, "panel", "盘片数")
if disk_counts is None or [(disk_counts.getChildAtIndex(i).getRoleName(), disk_counts.getChildAtIndex(i).name)
                           for i in range(disk_counts.childCount)] != [("radio button", n) for n in "2345"]:
    fail("the disk-count buttons 2 to 5 in a group (a panel) named 盘片数")
board_says("第1根柱子：4、3、2、1；第2根柱子：空；第3根柱子：空", "start-up")

# Three disks, then a manual move: the board follows and the move-step log tells it.
click("radio button", "3")
board_says("第1根柱子：3、2、1；第2根柱子：空；第3根柱子：空", "3 disks")
hear("第1根柱子：3、2、1；第2根柱子：空；第3根柱子：空", "a disk-count button")
key("1")
key("3")
board_says("第1根柱子：3、2；第2根柱子：空；第3根柱子：1", "the move 1 to 3")
hear(move_line(1, 1, 1, 3) + "\n第1根柱子：3、2；第2根柱子：空；第3根柱子：1", "the move 1 to 3")
wait_for(lambda: lines(moves) == [move_line(1, 1, 1, 3)], "the move-step line, read")
wait_for(lambda: ("object:children-changed:add", moves.name) in events, "a line added is announced")
wait_for(lambda: ("object:property-change:accessible-name", board.name) in events,
         "the board's new words are announced")
key("2")
key("1")
hear("从 2 移到 1 失败", "a refused pair")
# On to the solved board by ear: each move is said, the last one with the banner.
for pair in ["12", "32", "13", "21", "23"]:
    key(pair[0])
    key(pair[1])
wait_for(lambda: len(said) == 5, "five more moves said, one by one")
said.clear()
key("1")
key("3")
hear(move_line(7, 1, 1, 3) + "\n移动成功！\n第1根柱子：空；第2根柱子：空；第3根柱子：3、2、1", "the solving move")

# A whole demonstration, one press at a time; the finished trace is read line by line.
events.clear()
stale = [moves.getChildAtIndex(i) for i in range(moves.childCount)]
click("check box", "自动演示")
board_says("第1根柱子：3、2、1；第2根柱子：空；第3根柱子：空", "the demonstration's reset")
wait_for(lambda: lines(moves) == [], "the reset empties the move-step log")
# A screen reader asks about the lines just removed, as Orca 48 does; Qt 6.8's bridge
# would warn of each on the program's stderr.
for item in stale:
    try:
        item.name, item.getState()
    except Exception:
        pass
wait_for(lambda: ("object:children-changed:remove", moves.name) in events, "a line removed is announced")
hear("敲空格键。", "the demonstration's start")
role_of = {"移动步骤": "list"}
focused_while_demonstrating("移动步骤")
solution = [(1, 1, 3), (2, 1, 2), (1, 3, 2), (3, 1, 3), (1, 2, 1), (2, 2, 3), (1, 1, 3)]
boards = ["3、2；第2根柱子：空；第3根柱子：1", "3；第2根柱子：2；第3根柱子：1", "3；第2根柱子：2、1；第3根柱子：空",
          "空；第2根柱子：2、1；第3根柱子：3", "1；第2根柱子：2；第3根柱子：3", "1；第2根柱子：空；第3根柱子：3、2",
          "空；第2根柱子：空；第3根柱子：3、2、1"]
expected_calls = ["  %d 调用Hanno( %s)" % (k, a) for k, a in enumerate(
    ["3, 1, 3, 2", "2, 1, 2, 3", "1, 1, 3, 2", "1, 3, 2, 1", "2, 2, 3, 1", "1, 2, 1, 3", "1, 1, 3, 2"], 1)]
expected_executions = ["  %d 执行Hanno( %s)对应第  %d次调用" % (k, a, c) for k, (a, c) in enumerate(
    [("1, 1, 3, 2", 3), ("1, 3, 2, 1", 4), ("2, 1, 2, 3", 2), ("1, 2, 1, 3", 6), ("1, 1, 3, 2", 7),
     ("2, 2, 3, 1", 5), ("3, 1, 3, 2", 1)], 1)]
expected_moves = [move_line(k, *m) for k, m in enumerate(solution, 1)]
for press, words in enumerate(boards, 1):
    key("space")
    board_says("第1根柱子：" + words, "press %d" % press)
    wait_for(lambda: said, "press %d: nothing was said" % press)
    # The trace lines written since the press before, then the move.
    if not said[0].endswith(expected_moves[press - 1] + ("\n移动成功！" if press == 7 else "")):
        fail("press %d said %r" % (press, said))
    if press == 1:
        hear("\n".join(expected_calls[:3] + expected_executions[:1] + expected_moves[:1]), "press 1")
    said.clear()
key("space")  # the last execution lines
hear("\n".join(expected_executions[5:]), "the press after the last move")
wait_for(lambda: lines(executions) == expected_executions, "the execution log, line by line")
if lines(calls) != expected_calls:
    fail("the call log reads %r" % lines(calls))
if lines(moves) != expected_moves:
    fail("the move-step log reads %r" % lines(moves))
events.clear()
key("space")  # back to manual play
board_says("第1根柱子：3、2、1；第2根柱子：空；第3根柱子：空", "the end of the demonstration")
wait_for(lambda: calls.childCount == 0 and executions.childCount == 0 and moves.childCount == 0,
         "the logs emptied at the end")
hear("第1根柱子：3、2、1；第2根柱子：空；第3根柱子：空", "the end of the demonstration")
# The focus is back on the box, and a screen reader is told so.
wait_for(lambda: ("object:state-changed:focused", "自动演示") in events
         and demonstrate.getState().contains(pyatspi.STATE_FOCUSED), "the focus back on 自动演示")

program.kill()
program.wait()
complaints = program.stderr.read().decode(errors="replace")
if complaints:
    fail("Mornix wrote on stderr under a screen reader: " + complaints[:600])

# Tarvel, its logs hidden: the focus waits on the board, which tells where the disks
# stand, and is back on 自动演示 at the end.
program = subprocess.Popen([sys.argv[3]])
window, window_id = open_window("Tarvel")
board = next((window.getChildAtIndex(i) for i in range(window.childCount)
              if window.getChildAtIndex(i).getRoleName() == "image"), None)
demonstrate = child_named(window, "check box", "自动演示")
click("radio button", "2")
board_says("第1根柱子：2、1；第2根柱子：空；第3根柱子：空", "Tarvel, 2 disks")
events.clear()
click("check box", "自动演示")
role_of = {board.name: "image"}
focused_while_demonstrating(board.name)
for press, words in enumerate(["2；第2根柱子：1；第3根柱子：空", "空；第2根柱子：1；第3根柱子：2",
                                "空；第2根柱子：空；第3根柱子：2、1", "2、1；第2根柱子：空；第3根柱子：空"], 1):
    key("space")
    board_says("第1根柱子：" + words, "Tarvel, press %d" % press)
wait_for(lambda: demonstrate.getState().contains(pyatspi.STATE_FOCUSED)
         and demonstrate.getState().contains(pyatspi.STATE_ENABLED), "Tarvel: the focus back on 自动演示")
program.kill()
program.wait()

# Keystrokes typed while these listeners are on the bus are acted on once each, also in a
# window made after Qt's bridge to the bus has started holding keystrokes back.
typed = subprocess.run([sys.argv[2]], capture_output=True, text=True, timeout=60)
if typed.returncode != 0:
    fail("under a screen reader's listeners: " + (typed.stdout + typed.stderr).strip())
print("accessibility bus ok;", typed.stdout.strip())
