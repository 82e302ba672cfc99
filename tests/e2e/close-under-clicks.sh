#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Closes the real programs while a flood of clicks pours in from another X client: each
# close must end its program with status 0, and nothing on stderr, within the bound.
# Half the closes come in manual play under clicks at random places inside the four
# disk-count buttons, the pointer moved to each, each click a reset of the board; half
# during a demonstration, inside its wait for a press, under clicks on the board, each of
# which steps it. Each close comes 0.1 to 3 s into its flood, sent as a window manager
# sends it, from a client that stays connected until the server has taken it: the server
# may drop unread the last requests of a client that hangs up at once, and under a flood
# it often does, a close that the program never gets. Several X servers side by side,
# each running its share of the closes one after another, so that a fault that shows in
# a few per cent of closes is seen.
# Arguments: xstorm, tarvel, mornix, how many closes, how many servers, the bound in ms,
# the clicks a second on each program. Servers and clicks left out, or "auto", are sized
# to the cores this script may run on.
set -uo pipefail
source "$(dirname "$0")/x-server.sh"
take_xstorm_and_programs "$@"
closes=${4:-48} servers=${5:-auto} bound=${6:-2000} rate=${7:-auto}

# A close waits behind every click queued before it, so a flood the machine cannot serve
# would measure its speed, not whether the close is honoured. Sized to the cores that
# this may run on: an X server, a program and its flood for every two cores, at most
# eight; and 1000 clicks a second for each core of a server's share, at most 2000, half of
# what one core serves, so that the programs keep up also beside other work.
cores=$(usable_cores)
[ "$servers" = auto ] && servers=$(servers_for "$cores")
if [ "$rate" = auto ]; then
    rate=$((1000 * cores / servers))
    ((rate > 2000)) && rate=2000
fi
echo "$closes closes, $servers at a time, each under $rate clicks a second, on $cores cores"

# Option2 to Option5 anywhere but their outer two pixels, from a fixed seed so that a run
# that fails can be replayed; the board under its three poles. More clicks than the
# longest wait for a close takes at the highest rate.
awk -v places="${option_places[*]}" 'BEGIN {
    srand(38); split(places, p, " ")
    for (i = 0; i < 16000; i++) {
        o = 4 * int(rand() * 4)
        printf "c %d %d 1\n", p[o + 1] + 2 + int(rand() * (p[o + 3] - 4)), p[o + 2] + 2 + int(rand() * (p[o + 4] - 4))
    }
}' >"$work/buttons"
for i in $(seq 16000); do echo "c ${pole_clicks[i % 3]} 1"; done >"$work/board"

# One X server and its share of the closes: k, k + servers, k + 2 servers, ...
server() {
    local k=$1 out=$work/result.$1
    local runtime xvfb
    start_own_x_server "$k"
    for ((i = k; i < closes; i += servers)); do
        local edition program edition_index app window mode=manual clicks=$work/buttons
        edition_by_turns "$i"
        ((i / 2 % 2)) && mode=demonstration clicks=$work/board
        start_program
        if [ -z "$window" ]; then
            local state=running
            kill -0 "$app" 2>/dev/null || state=ended
            echo "FAIL close $i ($edition, $mode): no window; the program $state; stderr: $(head -c 300 "$runtime/stderr")" >>"$out"
            kill "$app" 2>/dev/null
            wait "$app"
            continue
        fi
        "$xstorm" focus "$window"
        [ "$mode" = demonstration ] && xdotool mousemove --window "$window" ${check1_clicks[edition_index]} click 1
        "$xstorm" replay "$window" "$clicks" $((1000000 / rate)) &
        local storm=$!
        local after=$((1 + RANDOM % 30)) # tenths of a second into the flood
        sleep "$((after / 10)).$((after % 10))"
        local start && start=$(now_ms)
        "$xstorm" close "$window"
        local took status code
        await_end "$app" "$bound" "$start"
        kill "$storm" 2>/dev/null
        wait "$storm" 2>/dev/null
        if [ "$status" = ended ] && [ "$code" = 0 ] && [ ! -s "$runtime/stderr" ]; then
            echo "ok close $i ($edition, $mode): $took ms" >>"$out"
        else
            echo "FAIL close $i ($edition, $mode): $status, status $code, stderr: $(head -c 300 "$runtime/stderr")" >>"$out"
        fi
    done
    stop_x_server
}

run_servers "$servers" "$closes"
times=$(grep -ho '[0-9]* ms$' "$work"/result.* | sort -n | awk '{print $1}')
median=$(echo "$times" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
echo "$ok of $closes closes ended the program within $bound ms; median ${median:-?} ms, slowest $(echo "$times" | tail -n1) ms"
[ "$ok" = "$closes" ]
