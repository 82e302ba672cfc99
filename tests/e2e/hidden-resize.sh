#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A window resized while it is not on the screen, under openbox in an X server of its
# own: iconified, or moved to another desktop, then resized (a projector plugged in, a new
# resolution) and brought back, each in one quick stroke as a desktop does it. Shown
# again, the window must be drawn whole: at most a few per cent of it black (the poles,
# the base line and the texts), where a window that is not drawn anew shows its new
# part, or all of it after a 1 x 1 size, black. Skipped where openbox is not installed
# (`make desktop-deps` installs it).
# Arguments: the tarvel and mornix programs.
set -uo pipefail
source "$(dirname "$0")/x-server.sh"
tarvel=$1 mornix=$2
if ! command -v openbox >/dev/null; then
    echo "SKIP: openbox is not installed; make desktop-deps installs it"
    exit 77
fi
make_work
start_own_x_server 0 || exit 1
# Two desktops, and no other setting of the machine's.
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><desktops><number>2</number></desktops></openbox_config>
XML
openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

# The share of the window's pixels that are black, in per cent.
black_share() {
    import -window "$1" png:- 2>/dev/null |
        convert png:- -colorspace gray -threshold 2% -format '%[fx:round(100 * (1 - mean))]' info:
}

failures=0
# Each case: the program, how it leaves the screen, the size it is given meanwhile, and
# the size it is given once it is back ("-" for none).
while read -r edition way size after; do
    program=$tarvel
    [ "$edition" = mornix ] && program=$mornix
    "$program" 2>"$runtime/stderr" &
    app=$!
    window=$(window_of "$app")
    if [ -z "$window" ]; then
        echo "FAIL $edition $way $size: no window"
        failures=$((failures + 1))
        kill "$app" 2>/dev/null
        wait "$app"
        continue
    fi
    sleep 0.5
    read -r width height <<<"${size/x/ }"
    label="$edition $way $size"
    [ "$after" != - ] && label+=", then $after"
    case $way in
    iconified) xdotool windowminimize "$window" windowsize "$window" "$width" "$height" windowactivate "$window" ;;
    elsewhere) xdotool set_desktop_for_window "$window" 1 windowsize "$window" "$width" "$height" \
                   set_desktop_for_window "$window" 0 windowactivate "$window" ;;
    esac
    if [ "$after" != - ]; then
        sleep 0.5
        xdotool windowsize "$window" "${after%x*}" "${after#*x}"
    fi
    # Shown again once openbox has put it back on the first desktop and mapped it. On a
    # busy machine openbox sometimes leaves a window that came back from the other desktop
    # unmapped, so the way back is asked again each second. A busy machine may also take
    # a while to draw it, so the picture is taken again for up to 5 s: a window that is not
    # drawn anew stays black for good, so waiting hides no fault.
    for i in $(seq 200); do
        xwininfo -id "$window" 2>/dev/null | grep -q IsViewable &&
            xprop -id "$window" _NET_WM_DESKTOP 2>/dev/null | grep -q '= 0$' && break
        ((i % 20)) || xdotool set_desktop_for_window "$window" 0 windowactivate "$window" 2>/dev/null
        sleep 0.05
    done
    share=
    for _ in $(seq 50); do
        share=$(black_share "$window")
        [ -n "$share" ] && ((share <= 5)) && break
        sleep 0.1
    done
    if [ -n "$share" ] && ((share <= 5)) && [ ! -s "$runtime/stderr" ]; then
        echo "ok $label: $share % black"
    else
        echo "FAIL $label: ${share:-no picture} % black; stderr: $(head -c 300 "$runtime/stderr")"
        echo "  window: $(xwininfo -id "$window" 2>&1 | grep -E 'Map State|geometry'); $(xprop -id "$window" _NET_WM_DESKTOP _NET_WM_STATE WM_STATE 2>&1 | tr '\n' ' ')"
        echo "  openbox: $(tail -c 300 "$work/openbox.log")"
        failures=$((failures + 1))
    fi
    kill "$app" 2>/dev/null
    wait "$app"
done <<'CASES'
tarvel iconified 787x573 -
mornix iconified 787x333 -
mornix iconified 1x1 787x573
tarvel elsewhere 787x573 -
mornix elsewhere 787x333 -
CASES
((failures == 0))
