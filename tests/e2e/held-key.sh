#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A space held down on the press that ends a demonstration ends it and starts nothing.
# The X server repeats the held key; on a busy machine Qt often cannot mark those
# repeats, and 自动演示, which has the focus back by then, would take one for a press
# and the next release for a click. So the machine is kept busy: a busy loop on every
# core but one, and several X servers, each with a program, side by side.
# Each trial: 2 disks, 自动演示, every press of the demonstration but the last, then the
# last held for 1.5 s, well past the keyboard's repeat delay; then "1" "3" must move
# disk 1 to pole 3, as they do in manual play and not in a demonstration; and the program
# has said nothing on stderr.
# Under a screen reader, Qt's bridge to it holds every keystroke back until the screen
# reader has let it pass, and hands on copies without the keyboard's instants: with a
# sixth argument the trials run so, with a keystroke listener on an accessibility bus of
# their own that answers each keystroke that many ms late, as a screen reader on a busy
# machine does (past 100 ms, Qt's bridge stops waiting for the answer).
# Arguments: xstorm, tarvel, mornix, how many trials, how many servers, the listener's delay.
set -uo pipefail
trials=${4:-24} servers=${5:-6} reader=${6:-}
# All of it on two of the cores this may use, which is all the fault needs, so that the
# rest of a shared machine keeps its speed.
if [ -z "${HELD_KEY_CORES:-}" ] && command -v taskset >/dev/null; then
    cores=()
    IFS=, read -ra ranges < <(awk '/^Cpus_allowed_list/ {print $2}' /proc/self/status)
    for r in "${ranges[@]}"; do cores+=($(seq "${r%-*}" "${r#*-}")); done
    if ((${#cores[@]} > 2)); then
        HELD_KEY_CORES=${cores[-2]},${cores[-1]} exec taskset -c "${cores[-2]},${cores[-1]}" "$0" "$@"
    fi
fi
source "$(dirname "$0")/x-server.sh"
[ -n "$reader" ] && on_own_session_bus "$@"
take_xstorm_and_programs "$@"
if [ -n "$reader" ]; then
    start_keystroke_listener "$reader" || exit 1
fi

# Tarvel ends a 2-disk demonstration on the 4th press, Mornix on the 5th; each press
# but the held one waits until the program has taken it, so that no two are taken as one.
# Arguments: the presses before the held one; 0 for Tarvel, 1 for Mornix.
steps() {
    echo "c ${option_clicks[0]} 1"    # "2"
    echo "c ${check1_clicks[$2]} 1" # 自动演示
    echo "W 300"
    for _ in $(seq "$1"); do echo "K space"; done
    echo "D space"
    echo "s 1500"
    echo "U space"
    echo "W 300"
    echo "k 1"
    echo "k 3"
}
steps 3 0 >"$work/tarvel"
steps 4 1 >"$work/mornix"

for _ in $(seq $(($(nproc) > 1 ? $(nproc) - 1 : 1))); do
    (while :; do :; done) &
    pids+=($!)
done

# One X server and its share of the trials, each tried again where a press before the
# held one was lost (the demonstration then still waits, solved, and tells nothing).
server() {
    local k=$1 out=$work/result.$1
    local runtime xvfb
    start_own_x_server "$k"
    for ((i = k; i < trials; i += servers)); do
        local edition program edition_index app window
        edition_by_turns "$i"
        for attempt in 1 2 3; do
            start_program
            local board=
            if [ -n "$window" ]; then
                "$xstorm" focus "$window"
                "$xstorm" replay "$window" "$work/$edition" 0
                for _ in $(seq 100); do
                    board=$("$xstorm" board "$window")
                    [ "$board" = "2||1" ] && break
                    sleep 0.1
                done
            fi
            local state=running
            kill -0 "$app" 2>/dev/null || state=ended
            kill "$app" 2>/dev/null
            wait "$app" 2>/dev/null
            [ "$board" = "||2,1" ] && [ "$state" = running ] && [ $attempt -lt 3 ] && continue
            if [ "$board" = "2||1" ] && [ "$state" = running ] && [ ! -s "$runtime/stderr" ]; then
                echo "ok trial $i ($edition)" >>"$out"
            else
                echo "FAIL trial $i ($edition): board \"$board\" (\"2||1\" in manual play), program $state," \
                    "stderr: $(head -c 300 "$runtime/stderr")" >>"$out"
            fi
            break
        done
    done
    stop_x_server
}

run_servers "$servers" "$trials"
echo "$ok of $trials held presses ended the demonstration and started nothing"
if [ -n "$reader" ]; then
    # Each trial's keystrokes went through the listener: the screen reader was there.
    heard=$(grep -c '^key' "$work/heard")
    echo "the listener answered $heard keystrokes, each $reader ms late"
    ((heard >= 2 * trials)) || ok=0
fi
[ "$ok" = "$trials" ]
