# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to every keystroke on the accessibility bus as a screen reader does: each one
is held until this has answered whether it keeps it, and the answer comes late, as from a
screen reader on a busy machine. It keeps none, and listens to the focus as a screen
reader does. Writes one line a keystroke to standard
output, and "listening" once it is listening. Argument: the delay of each answer, in ms."""

import sys
import time

import pyatspi

delay = int(sys.argv[1]) / 1000.0


def answer(event):
    time.sleep(delay)
    print("key", event.type, event.event_string, flush=True)
    return False


# Qt's bridge hands keystrokes to the bus only while someone listens to its events too.
pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed:focused")
pyatspi.Registry.registerKeystrokeListener(
    answer, mask=pyatspi.allModifiers(),
    kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT), synchronous=True, preemptive=True)
print("listening", flush=True)
pyatspi.Registry.start()
