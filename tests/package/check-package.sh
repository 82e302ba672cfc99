#!/usr/bin/env bash
# Builds the Debian package from the build tree given as $1 and checks what it holds:
# both programs, their menu entries and the icon, the dependencies, and that the
# programs it installs start.
set -euo pipefail
build=$1
prefix=$2 # of the desktop ids
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >/dev/null)
deb=$(ls "$tmp"/out/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tarvel ./usr/bin/mornix ./usr/share/applications/$prefix.tarvel.desktop \
         ./usr/share/applications/$prefix.mornix.desktop ./usr/share/icons/hicolor/scalable/apps/tarvel-mornix.svg; do
    grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 fonts-arphic-uming fonts-wqy-zenhei; do
    grep -q "\b$p\b" <<<"$depends" || fail "the package does not depend on $p: $depends"
done

dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp"/root/usr/share/applications/*.desktop || fail "invalid menu entry"
grep -q '^Exec=tarvel$' "$tmp/root/usr/share/applications/$prefix.tarvel.desktop" || fail "Tarvel's entry runs something else"
grep -q '^Exec=mornix$' "$tmp/root/usr/share/applications/$prefix.mornix.desktop" || fail "Mornix's entry runs something else"
# Each entry offers the enlarged starts for a projector, named and run as such.
for program in tarvel mornix; do
    entry="$tmp/root/usr/share/applications/$prefix.$program.desktop"
    grep -q '^Actions=Scale1-5;Scale2;$' "$entry" || fail "$program's entry lacks its projector actions"
    for scale in 1.5 2; do
        id=Scale${scale/./-}
        action=$(sed -n "/^\[Desktop Action $id\]/,/^\[/p" "$entry")
        grep -q "^Name=放大 $scale 倍" <<<"$action" || fail "$program's $id action is not named 放大 $scale 倍"
        grep -q "^Exec=env QT_SCALE_FACTOR=$scale $program$" <<<"$action" || fail "$program's $id action runs something else"
    done
done

mkdir -m 700 "$tmp/runtime"
for program in tarvel mornix; do
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/runtime" "$tmp/root/usr/bin/$program" 2>"$tmp/$program.err" &
    pids+=($!)
done
sleep 1.5 # long enough to crash on start, if it were going to
for i in 0 1; do
    kill -0 "${pids[$i]}" 2>/dev/null || fail "an installed program ended on start"
done
for program in tarvel mornix; do
    [ ! -s "$tmp/$program.err" ] || fail "$program wrote: $(cat "$tmp/$program.err")"
done
echo "package ok: $(basename "$deb")"
