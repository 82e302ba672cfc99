# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the scripts that drive the real programs from outside, each in an X server
# of its own.

# A private folder, $work, removed at the exit with the processes listed in $pids.
make_work() {
    work=$(mktemp -d) && chmod 700 "$work"
    pids=()
    trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
}

# Starts an X server on a display it picks itself, so that servers running side by side
# never take the same one, and points DISPLAY at it; its runtime folder is $1, which
# must exist, and its screen's size $2 (1280x1024 unless given). The server's process is $xvfb. It does not reset when its last client
# leaves, which would turn the next program away while it does.
start_x_server() {
    local runtime=$1
    Xvfb -displayfd 5 -noreset -screen 0 ${2:-1280x1024}x24 -nolisten tcp 5>"$runtime/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do [ -s "$runtime/display" ] && break; sleep 0.05; done
    export DISPLAY=:$(cat "$runtime/display") XDG_RUNTIME_DIR=$runtime
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
}

# The window of process $1 once it is mapped; nothing if it is not within 10 s.
window_of() {
    local window=
    for _ in $(seq 400); do
        window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.025
    done
    echo "$window"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits until process $1 has ended, at most $2 ms.
wait_gone() {
    local start && start=$(now_ms)
    while kill -0 "$1" 2>/dev/null && (($(now_ms) - start < $2)); do sleep 0.01; done
}
