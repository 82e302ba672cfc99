#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads Mornix through the real accessibility bus, as a screen reader would: its own X
# server, a private session bus with the AT-SPI bus and registry on it, the screen
# reader flag set, and read-bus.py reading and driving the program from outside; then
# keys_once types under those listeners. Arguments: the mornix, keys_once and tarvel
# programs.
set -Eeuo pipefail
trap 'echo "${0##*/}: line $LINENO: status $? from: $BASH_COMMAND" >&2' ERR
program=$1
keys_once=$2
tarvel=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../x-server.sh"
make_work
start_own_x_server 0

# The buses' own chatter goes to a log, shown only if the reading fails.
log=$work/buses.log
status=0
dbus-run-session -- bash -c '
    set -euo pipefail
    source "$4/../x-server.sh"
    start_accessibility_bus
    /usr/bin/python3 "$0" "$1" "$2" "$3" >&3 2>&3
' "$here/read-bus.py" "$program" "$keys_once" "$tarvel" "$here" 3>&1 >"$log" 2>&1 || status=$?
[ "$status" = 0 ] || { echo "--- the buses said:" >&2; cat "$log" >&2; }
exit "$status"
