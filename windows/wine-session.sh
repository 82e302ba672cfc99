# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the Windows tests that drive Wine themselves: an X server and a Wine prefix of
# the test's own, both ended at the exit (only this prefix's Wine: wineserver -k reaches
# no other), and the waits for a window.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../tests/e2e/x-server.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the X server, of screen size $1, and the prefix $WINEPREFIX.
start_wine_session() {
    work=$(mktemp -d) && chmod 700 "$work"
    trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; kill "${xvfb:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
    start_x_server "$work" "$1"
    export PATH=/usr/lib/wine:$PATH WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=$work/prefix
    "$here/wine-prefix" "$WINEPREFIX"
}

# The visible window titled exactly $1 once it is mapped, within $2 seconds; nothing if none.
window_named() {
    local window= end=$((SECONDS + $2))
    while [ -z "$window" ] && ((SECONDS < end)); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | awk 'NR == 1') || true
        [ -n "$window" ] || sleep 0.1
    done
    echo "$window"
}
