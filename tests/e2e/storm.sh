#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A storm of random input against the real programs, from outside: keys, clicks on
# every control and on the board, the wheel, drags, resizes from 1 x 1 to 1270 x 1000,
# and spells in a window a few pixels small that end in a reset at the design's size
# (the storm's last action is one). Before it, one such spell from the board as the
# program starts. After each, at the design's size again, the program must still run,
# and the pixels must show exactly the board it holds: a legal board (every disk once,
# never on a smaller one), no disk's blue outside the disks read, and the same board
# once the window has painted itself anew from the program's picture (shrunk and grown
# again). At the end nothing may be on stderr, and a close must end it within the bound.
# Each run has its own X server; the runs go side by side, Tarvel and Mornix by turns.
# Arguments: xstorm, tarvel, mornix, actions per run, runs, the first seed, the bound in ms.
set -uo pipefail
source "$(dirname "$0")/x-server.sh"
take_xstorm_and_programs "$@"
actions=${4:-3000} runs=${5:-2} seed=${6:-1} bound=${7:-2000}

# "4,3,2|1|" is legal: disks 1 to n each once, every pole's disks growing downwards.
legal() {
    awk -F'|' 'NF == 3 {
        n = 0
        for (p = 1; p <= 3; p++) {
            k = split($p, d, ",")
            for (i = 1; i <= k; i++) {
                if (d[i] !~ /^[1-5]$/ || seen[d[i]]++ || (i > 1 && d[i] >= d[i - 1])) exit 1
                n++
            }
        }
        for (i = 1; i <= n; i++) if (!seen[i]) exit 1
        exit !(n >= 2 && n <= 5)
    } NF != 3 { exit 1 }' <<<"$1"
}

# The board as the pixels show it, once the window's picture has stayed the same for a
# second (ten at the most).
settled_board() {
    "$xstorm" replay "$1" <(echo "W 1000") 0
    "$xstorm" board "$1"
}

# Whether the pixels of window $1, at the design's size $2, show exactly the board the
# program holds: sets $board to what they show and $verdict to what is wrong, if anything.
# The window is then painted whole from the program's own picture, which the unit tests
# hold in step with its board, and must show the same.
check_picture() {
    xdotool windowsize "$1" $2
    board=$(settled_board "$1")
    xdotool windowsize "$1" 1 1
    sleep 0.1
    xdotool windowsize "$1" $2
    local repainted && repainted=$(settled_board "$1")
    verdict=
    if [[ $board == *stray* ]]; then
        verdict="a disk shows where the board has none: $board"
    elif [ "$board" != "$repainted" ]; then
        verdict="the picture showed $board, and $repainted once the window painted itself anew"
    elif ! legal "$board"; then
        verdict="the picture shows no legal board: $board"
    fi
}

# The spell that once left a disk drawn twice, from a settled board, in edition $1: the
# window shrunk to 9 x 31, a move and a click on 自动演示 while it is, then at once the
# design's size again and a click on the disk-count button "2".
opening_spell() {
    echo "W 300"
    echo "r 9 31"
    echo "k 1"
    echo "k 2"
    echo "c ${check1_clicks[$1]} 1"
    echo "r ${window_sizes[$1]}"
    echo "c ${option_clicks[0]} 1"
}

run() {
    local r=$1 out=$work/result.$1
    local edition program edition_index runtime xvfb app window
    edition_by_turns "$r"
    start_own_x_server "$r"
    start_program
    local verdict= board=
    if [ -z "$window" ]; then
        verdict="no window"
    else
        "$xstorm" replay "$window" <(opening_spell "$edition_index") 0
        check_picture "$window" "${window_sizes[edition_index]}"
        [ -n "$verdict" ] && verdict="after the opening spell: $verdict"
        if [ -z "$verdict" ]; then
            "$xstorm" burst "$window" $((seed + r)) "$actions" 300 "$edition_index" >/dev/null
            check_picture "$window" "${window_sizes[edition_index]}"
        fi
        if ! kill -0 "$app" 2>/dev/null; then
            verdict="the program ended during the storm"
        elif [ -n "$verdict" ]; then
            :
        elif [ -s "$runtime/stderr" ]; then
            verdict="stderr: $(head -c 300 "$runtime/stderr")"
        else
            "$xstorm" close "$window"
            wait_gone "$app" "$bound"
            kill -0 "$app" 2>/dev/null && verdict="still running ${bound} ms after the close"
        fi
    fi
    kill -9 "$app" 2>/dev/null
    wait "$app"
    local code=$?
    [ -z "$verdict" ] && [ "$code" != 0 ] && verdict="status $code"
    [ -z "$verdict" ] && [ -s "$runtime/stderr" ] && verdict="stderr: $(head -c 300 "$runtime/stderr")"
    if [ -z "$verdict" ]; then
        echo "ok run $r ($edition, seed $((seed + r))): $board" >"$out"
    else
        echo "FAIL run $r ($edition, seed $((seed + r))): $verdict" >"$out"
    fi
    stop_x_server
}

# Eight X servers at the most, each with its share of the runs: k, k + 8, k + 16, ...
servers=8
server() {
    for ((r = $1; r < runs; r += servers)); do run "$r"; done
}

run_servers "$servers" "$runs"
echo "$ok of $runs storms of $actions actions left a sound program"
[ "$ok" = "$runs" ]
