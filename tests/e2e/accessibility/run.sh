#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads Mornix through the real accessibility bus, as a screen reader would: its own X
# server, a private session bus with the AT-SPI bus and registry on it, the screen
# reader flag set, and read-bus.py reading and driving the program from outside; then
# keys_once types under those listeners. Arguments: the mornix and keys_once programs.
set -Eeuo pipefail
trap 'echo "${0##*/}: line $LINENO: status $? from: $BASH_COMMAND" >&2' ERR
program=$1
keys_once=$2
here=$(cd "$(dirname "$0")" && pwd)
runtime=$(mktemp -d) && chmod 700 "$runtime"
# The server picks a free display itself and writes its number, so that tests running
# side by side never take the same one.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 200); do [ -s "$runtime/display" ] && break; sleep 0.05; done
n=$(cat "$runtime/display")
[ -n "$n" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$n XDG_RUNTIME_DIR=$runtime
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

# The buses' own chatter goes to a log, shown only if the reading fails.
log=$runtime/buses.log
status=0
dbus-run-session -- bash -c '
    set -euo pipefail
    # The first call starts the AT-SPI bus and its launcher, as a desktop session does.
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.05
    done
    # What a screen reader sets when it starts.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
    /usr/bin/python3 "$0" "$1" "$2" >&3 2>&3
' "$here/read-bus.py" "$program" "$keys_once" 3>&1 >"$log" 2>&1 || status=$?
[ "$status" = 0 ] || { echo "--- the buses said:" >&2; cat "$log" >&2; }
exit "$status"
