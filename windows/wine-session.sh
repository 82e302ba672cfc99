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
    # Nothing written outside the test's folder: no menu entries, icons or .directory files
    # for what is installed (winemenubuilder off), and a home of its own; the kept prefix
    # stays in the cache.
    export XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    mkdir -p "$HOME"
    export PATH=/usr/lib/wine:$PATH WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe= WINEPREFIX=$work/prefix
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
