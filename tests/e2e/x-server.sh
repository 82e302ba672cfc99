# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the scripts that drive the real programs from outside, each in an X server
# of its own: the tests, README's pictures and the benchmark.

# A private folder, $work, removed at the exit with the processes listed in $pids.
make_work() {
    work=$(mktemp -d) && chmod 700 "$work"
    pids=()
    trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
}

# Starts an X server on a display it picks itself, so that servers running side by side
# never take the same one, and points DISPLAY at it; its runtime folder is $1, which
# must exist, and its screen's size $2 (1280x1024 unless given). The server's process is
# $xvfb. It does not reset when its last client leaves, which would turn the next program
# away while it does. The programs get no other platform, scale or accessibility setting
# from the caller's environment. Fails, saying so, if the server does not answer within 10 s.
start_x_server() {
    local runtime=$1
    Xvfb -displayfd 5 -noreset -screen 0 ${2:-1280x1024}x24 -nolisten tcp 5>"$runtime/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do [ -s "$runtime/display" ] && break; sleep 0.05; done
    [ -s "$runtime/display" ] || { echo "FAIL: Xvfb names no display" >&2; return 1; }
    export DISPLAY=:$(cat "$runtime/display") XDG_RUNTIME_DIR=$runtime
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.05; done
    echo "FAIL: the X server on $DISPLAY does not answer" >&2
    return 1
}

# start_x_server in a runtime folder of its own, $work/runtime.$1, which it makes and names
# in $runtime, with the screen's size $2 if given; the server is ended at the exit with
# the others in $pids, unless stop_x_server ends it first.
start_own_x_server() {
    runtime=$work/runtime.$1
    mkdir -m 700 "$runtime" || return 1
    start_x_server "$runtime" "${2:-}" || return 1
    pids+=("$xvfb")
}

# Ends the X server that start_x_server started last, and waits until it has.
stop_x_server() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    return 0
}

# The scripts that drive both programs through xstorm take xstorm, tarvel and mornix as
# their first three arguments: sets $xstorm, $tarvel and $mornix from them, reads where to
# click and the window's sizes, written beside xstorm from the design, and makes $work.
take_xstorm_and_programs() {
    xstorm=$1 tarvel=$2 mornix=$3
    source "$(dirname "$xstorm")/places.sh"
    make_work
}

# Tarvel and Mornix by turns, by the number $1 of a trial: sets $edition, its $program,
# and $edition_index, 0 for Tarvel and 1 for Mornix, as places.sh and xstorm number them.
edition_by_turns() {
    edition=tarvel program=$tarvel edition_index=0
    if (($1 % 2)); then edition=mornix program=$mornix edition_index=1; fi
}

# Starts $program on the X server in $runtime, its stderr kept in $runtime/stderr: sets
# $app, its process, and $window, its window once mapped (nothing if none within 10 s).
start_program() {
    "$program" 2>"$runtime/stderr" &
    app=$!
    window=$(window_of "$app")
}

# The window of process $1 once it is mapped; nothing if it is not within 10 s.
window_of() {
    local window=
    for _ in $(seq 400); do
        window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | awk 'NR == 1')
        [ -n "$window" ] && break
        sleep 0.025
    done
    echo "$window"
}

# The cores this may run on: those nproc counts (of the affinity, as taskset sets it),
# fewer where a cgroup's CPU quota allows less.
usable_cores() {
    local cores quota period
    cores=$(nproc)
    read -r quota period 2>/dev/null </sys/fs/cgroup/cpu.max || quota=max
    if [ "$quota" != max ] && ((quota > 0 && period > 0)); then
        local allowed=$(((quota + period - 1) / period))
        ((allowed < cores)) && cores=$allowed
    fi
    echo "$cores"
}

# How many X servers, each with a program under a flood of input, $1 cores serve side by
# side: one for every two, at most eight.
servers_for() {
    local servers=$(($1 / 2))
    ((servers < 1)) && servers=1
    ((servers > 8)) && servers=8
    echo "$servers"
}

# Runs the calling script again, with the arguments given, on a session bus of its own
# (dbus-run-session), unless it already is: a script run by another on that one's bus gets
# its own too, so that what it sets there (a screen reader's flag) stays its own. The
# buses' own chatter is not the program's, so the script alone keeps its output.
on_own_session_bus() {
    local own && own=$(realpath "$0") # the bus's run names it by another path
    [ "${OWN_SESSION_BUS:-}" = "$own" ] && return 0
    exec 3>&1 4>&2
    OWN_SESSION_BUS=$own exec dbus-run-session -- bash -c 'exec 1>&3 2>&4 3>&- 4>&-; exec "$0" "$@"' "$0" "$@" \
        >/dev/null 2>&1
}

# On that bus: the accessibility bus and its registry, started as a desktop session starts
# them, and the flag that a screen reader sets.
start_accessibility_bus() {
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.05
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
}

# Then a screen reader's stand-in on it (accessibility/listener.py), answering each
# keystroke $1 ms late; what it heard goes to $work/heard. Fails, saying so, if it does
# not listen within 10 s.
start_keystroke_listener() {
    start_accessibility_bus
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessibility/listener.py" "$1" >"$work/heard" 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do grep -qs '^listening' "$work/heard" && return 0; sleep 0.05; done
    echo "FAIL: the keystroke listener: $(cat "$work/heard")" >&2
    return 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits until process $1 has ended, at most $2 ms.
wait_gone() {
    local start && start=$(now_ms)
    while kill -0 "$1" 2>/dev/null && (($(now_ms) - start < $2)); do sleep 0.01; done
}

# Runs the script's `server K`, which writes its lines to $work/result.K, for K from 0 to
# the fewer of $1 servers and $2 trials, side by side; then shows their lines in the
# order of the number in their third word, and sets $ok to how many start with "ok".
run_servers() {
    local running=() k
    for ((k = 0; k < $1 && k < $2; k++)); do
        server "$k" &
        running+=($!)
        pids+=($!)
    done
    wait "${running[@]}"
    cat "$work"/result.* | sort -t' ' -k3n
    ok=$(cat "$work"/result.* | grep -c '^ok')
}

# Waits until process $1, a child of this shell, has ended, at most $2 ms after the
# instant $3 (from now_ms), and ends it if it has not: sets $took, the ms from $3,
# $status, "ended" or "still running after … ms", and $code, its exit status.
await_end() {
    wait_gone "$1" $(($2 - ($(now_ms) - $3)))
    took=$(($(now_ms) - $3)) status=ended
    if kill -0 "$1" 2>/dev/null; then
        status="still running after $2 ms"
        kill -9 "$1"
    fi
    wait "$1"
    code=$?
}
