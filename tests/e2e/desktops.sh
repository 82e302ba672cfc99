#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Both programs under the desktops a school runs, headless, on a private session bus:
# KWin on Wayland (a virtual screen) and on X, mutter as an X window manager, each on a
# 1280 x 1024 screen at 1, 1.5 and 2 ×, and with the 2 × projector start on 1024 x 768,
# 1280 x 800 and 1920 x 1080, and on old projectors' 800 x 600 and 640 x 480, where the
# design at 1 × does not fit and the window takes the program's own scale below 1. Prints a table of desktop, screen, program, enlargement
# asked and given, drawing area, frame and place; fails where the design is cut or a
# strip is added under it, where the window (the poles, their numbers and the controls)
# runs off the screen, where the window at 1 × is not the design's, where a window on X
# lacks the class its menu entry names or an icon, or where a program says anything on
# stderr. A desktop that is not installed is left out (`make desktop-deps` installs them
# all); with none, the test is skipped.
# Arguments: the tarvel and mornix programs, and the folder of the menu entries.
set -euo pipefail
[ -z "${DESKTOP_TRACE:-}" ] || set -x
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x-server.sh"
on_own_session_bus "$@"
tarvel=$1
mornix=$2
entries=$3
make_work

desktops=()
command -v kwin_wayland >/dev/null && desktops+=(kwin-wayland)
command -v kwin_x11 >/dev/null && desktops+=(kwin-x11)
command -v mutter >/dev/null && desktops+=(mutter-x11)
if [ "${#desktops[@]}" = 0 ]; then
    echo "SKIP: neither KWin nor mutter is installed; make desktop-deps installs them"
    exit 77
fi
# Screens, each with the programs and the enlargements started on it, and the scale it must
# be given where it is not the one asked and that is not a fit's.
screens=("1280x1024 tarvel:1 mornix:1 tarvel:1.5 mornix:1.5 tarvel:2 mornix:2"
         "1024x768 tarvel:2 mornix:2" "1280x800 tarvel:2 mornix:2" "1920x1080 tarvel:2 mornix:2"
         "800x600 tarvel:1 mornix:1:0.9" "640x480 tarvel:1:0.8 mornix:1:0.65 mornix:2:0.65")
# What each window shows by design: its outer size at 1 ×, and the bottom of what it must
# show, the lists' (Mornix) or the pole numbers' (Tarvel).
declare -A outer=([tarvel]=333 [mornix]=573) bottom=([tarvel]=289 [mornix]=544)
width=787

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
kill_wait() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# KWin on Wayland: the session's compositor, from a plain copy of its binary, since a file
# capability may keep the installed one from starting in a container.
start_kwin_wayland() {
    local size=$1
    [ -x "$work/kwin_wayland" ] || cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    export XDG_RUNTIME_DIR=$work/runtime-$RANDOM
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY QT_QPA_PLATFORM
    "$work/kwin_wayland" --virtual --width "${size%x*}" --height "${size#*x}" --socket desktop-test \
        --no-lockscreen --no-global-shortcuts >"$work/compositor.log" 2>&1 &
    compositor=$!
    pids+=("$compositor")
    for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/desktop-test" ] && break; sleep 0.05; done
    export WAYLAND_DISPLAY=desktop-test
}

# An X window manager on an X server of its own.
start_x_desktop() {
    local size=$1 manager=$2 runtime
    start_own_x_server "$manager-$size" "$size"
    case $manager in
    kwin-x11) kwin_x11 --replace >"$work/compositor.log" 2>&1 & ;;
    mutter-x11) mutter --x11 --replace >"$work/compositor.log" 2>&1 & ;;
    esac
    compositor=$!
    pids+=("$compositor")
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}

# The window of process $1 as "frame-x frame-y frame-w frame-h client-w client-h", once
# three readings 0.2 s apart agree (the desktop has framed it and the program has sized
# itself to that frame).
read_kwin_window() {
    local name=read$RANDOM$RANDOM
    local script=$work/$name.js
    cat >"$script" <<EOF
for (const w of (workspace.windowList ? workspace.windowList() : workspace.clientList()))
    print("$name", w.pid, w.frameGeometry.x, w.frameGeometry.y, w.frameGeometry.width,
          w.frameGeometry.height, w.bufferGeometry.width, w.bufferGeometry.height);
print("$name", "end");
EOF
    local id
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$script" string:"$name" 2>/dev/null | awk '/int32/ {print $2}') || true
    [ -n "$id" ] || return 0
    # The script's object: /0 in KWin 5, /Scripting/Script0 in KWin 6.
    for object in "/$id" "/Scripting/Script$id"; do
        dbus-send --session --print-reply --dest=org.kde.KWin "$object" org.kde.kwin.Script.run \
            >/dev/null 2>&1 && break
    done
    for _ in $(seq 40); do
        grep -q "$name end" "$work/compositor.log" && break
        sleep 0.025
    done
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript \
        string:"$name" >/dev/null 2>&1 || true
    grep -a "$name $1 " "$work/compositor.log" | head -n1 | awk '{print $4, $5, $6, $7, $8, $9}'
}
# The program's own window, shown and framed: not one that a program before it left to the
# window manager as it closed.
x_window() {
    xdotool search --all --onlyvisible --pid "$1" --name '^(Tarvel|Mornix)$' 2>/dev/null | head -n1
}
read_x_window() {
    local window
    window=$(x_window "$1")
    [ -n "$window" ] || return 0
    local frame
    frame=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$frame" ] || return 0
    xwininfo -id "$window" | awk -v f="$frame" '
        BEGIN { split(f, e, " ") }
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF }
        END { print x - e[1], y - e[3], w + e[1] + e[2], h + e[3] + e[4], w, h }'
}
settled_window() {
    local reader=$1 pid=$2 last= now= same=0
    for _ in $(seq 50); do
        sleep 0.2
        now=$($reader "$pid")
        if [ -n "$now" ] && [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        [ "$same" -lt 2 ] || { echo "$now"; return; }
        last=$now
    done
}

printf '%-13s %-10s %-7s %-5s %-6s %-10s %-9s %-10s %s\n' desktop screen program asked given \
    "drawing" "frame" "placed" "board and controls on screen"
for desktop in "${desktops[@]}"; do
    for screen in "${screens[@]}"; do
        read -r size starts <<<"$screen"
        if [ "$desktop" = kwin-wayland ]; then
            start_kwin_wayland "$size"
            reader=read_kwin_window
        else
            start_x_desktop "$size" "$desktop"
            reader=read_x_window
        fi
        for start in $starts; do
            program=${start%%:*}
            asked=${start#*:}
            expected=1
            [ "${asked#*:}" = "$asked" ] || expected=${asked#*:}
            asked=${asked%%:*}
            path=$tarvel && [ "$program" = mornix ] && path=$mornix
            if [ "$asked" = 1 ]; then env -u QT_SCALE_FACTOR "$path" 2>"$work/stderr" &
            else QT_SCALE_FACTOR=$asked "$path" 2>"$work/stderr" & fi
            pid=$!
            read -r fx fy fw fh cw ch <<<"$(settled_window "$reader" "$pid")" || true
            row="$desktop $size $program ×$asked"
            if [ -z "${ch:-}" ]; then
                fail "$row: no window settled"
                kill_wait "$pid"
                continue
            fi
            # The factor given, in its steps of 0.05, by the window's width: the outer width
            # where the frame is known, the drawing area's where it is not.
            given=$(awk -v w="$([ "$desktop" = kwin-wayland ] && echo "$cw" || echo "$fw")" -v d="$width" \
                'BEGIN { printf "%g", int(w / d * 20 + 0.5) / 20 }')
            name=$(cat "/proc/$pid/comm")
            [ "$name" = "$program" ] || fail "$row: the process is named \"$name\""
            # What the frame leaves of the design's outer size, never less than the design,
            # on every desktop: also where the platform does not tell the program its frame
            # (KWin on Wayland), so that the pole numbers keep the room under them that they
            # have on X.
            verdict=$(awk -v f="$given" -v fw="$fw" -v fh="$fh" -v cw="$cw" -v ch="$ch" -v fx="$fx" -v fy="$fy" \
                -v o="${outer[$program]}" -v b="${bottom[$program]}" -v w="$width" -v size="$size" '
                function max(a, c) { return a > c ? a : c }
                BEGIN {
                    split(size, s, "x")
                    frame = fh - ch
                    want = max(o * f - frame, b * f)
                    wantw = w * f - (fw - cw)
                    if (ch < b * f - 2) print "the design is cut: " ch " rows, " int(b * f) " wanted"
                    else if (ch > want + 2) print "a strip under the design: " ch " rows, " int(want) " wanted"
                    else if (ch < want - 2) print "no room under the design: " ch " rows, " int(want) " wanted"
                    else if (cw < wantw - 2 || cw > wantw + 2) print "drawing area " cw " wide, " int(wantw) " wanted"
                    if (fx < 0 || fy < 0 || fx + fw > s[1] || fy + fh > s[2]) print "off the screen"
                }')
            onscreen=yes
            grep -q "off the screen" <<<"$verdict" && onscreen=no
            printf '%-13s %-10s %-7s %-5s %-6s %-10s %-9s %-10s %s\n' "$desktop" "$size" "$program" "$asked" \
                "$given" "${cw}x$ch" "$((fw - cw))x$((fh - ch))" "$fx,$fy" "$onscreen"
            [ -z "$verdict" ] || fail "$row: $verdict"
            if [ "$asked" = 1 ] || [ "$expected" != 1 ]; then
                [ "$given" = "$expected" ] || fail "$row: given $given, not $expected"
            fi
            if [ "$reader" = read_x_window ]; then
                window=$(x_window "$pid")
                class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
                entry=$(sed -n 's/^StartupWMClass=//p' "$entries/$program.desktop")
                [ -n "$entry" ] && [ "$class" = "$entry" ] ||
                    fail "$row: window class \"$class\", the menu entry names \"$entry\""
                icons=$(xprop -id "$window" _NET_WM_ICON)
                [[ $icons == *"Icon ("* ]] || fail "$row: the window has no icon"
            fi
            kill_wait "$pid"
            [ ! -s "$work/stderr" ] || fail "$row: said on stderr: $(head -c 400 "$work/stderr")"
        done
        kill_wait "$compositor"
        [ -z "${xvfb:-}" ] || stop_x_server
        xvfb=
        pids=() # all ended
    done
done
[ "$failures" = 0 ] || exit 1
echo "desktops ok: ${desktops[*]}"
