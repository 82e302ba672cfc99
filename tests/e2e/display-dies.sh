#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The X server killed while the real program still has a backlog of clicks to take, each
# on the disk-count button "2", each of which resets the board: the program must say
# one line and end with status 1 within the bound. Qt and the X library under it each
# notice in their own way, and which does first is a race: so many trials, several X
# servers side by side, a new one for each trial. The trials take by turns the ways a
# display ends under a program:
# - clicks: the server killed behind the clicks;
# - key: the same, the clicks followed by a key from the XTest keyboard, a device other
#   than the one whose keymap the program read at its start, for which Qt asks the server
#   for the keymap anew as the server goes;
# - xkill: the program's connection closed by another program (xkill) behind the clicks,
#   the server running on, which the line must say instead of the server's end.
# Arguments: xstorm, tarvel, mornix, how many trials, how many at a time, the bound in
# ms, how many clicks, and the ways to take by turns (all three unless given).
set -uo pipefail
source "$(dirname "$0")/x-server.sh"
take_xstorm_and_programs "$@"
trials=${4:-16} servers=${5:-auto} bound=${6:-1000} clicks=${7:-16000}
read -r -a ways <<<"${8:-clicks key xkill}"
[ "$servers" = auto ] && servers=$(servers_for "$(usable_cores)")
declare -A line=([clicks]="The X11 connection broke (error 1). Did the X11 server die?"
                 [xkill]="The X11 connection broke (error 1). Another program closed it; the X11 server runs on.")
line[key]=${line[clicks]}

for _ in $(seq "$clicks"); do echo "c ${option_clicks[0]} 1"; done >"$work/clicks"
cp "$work/clicks" "$work/key" && echo "k a" >>"$work/key"
cp "$work/clicks" "$work/xkill"

# Trials k, k + servers, k + 2 servers, ...
server() {
    local k=$1 out=$work/result.$1
    for ((i = k; i < trials; i += servers)); do
        local edition program edition_index runtime xvfb app window way=${ways[i / 2 % ${#ways[@]}]}
        edition_by_turns "$i"
        start_own_x_server "$i"
        start_program
        [ -n "$window" ] && "$xstorm" replay "$window" "$work/$way" 0 # returns once the server has them all
        local start took status code && start=$(now_ms)
        if [ "$way" = xkill ]; then
            xkill -id "$window" >/dev/null
        else
            kill -9 "$xvfb"
            wait "$xvfb" 2>/dev/null
        fi
        await_end "$app" "$bound" "$start"
        [ "$way" = xkill ] && stop_x_server
        if [ "$status" = ended ] && [ "$code" = 1 ] && [ "$(cat "$runtime/stderr")" = "${line[$way]}" ]; then
            echo "ok trial $i ($edition, $way): $took ms" >>"$out"
        else
            echo "FAIL trial $i ($edition, $way): $status, status $code, stderr: $(head -c 400 "$runtime/stderr")" >>"$out"
        fi
    done
}

run_servers "$servers" "$trials"
slowest=$(grep -ho '[0-9]* ms$' "$work"/result.* | sort -n | tail -n1)
echo "$ok of $trials programs said one line and ended with status 1 within $bound ms of the X server's end; slowest ${slowest:-?}"
[ "$ok" = "$trials" ]
