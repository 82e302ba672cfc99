#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package as `make package` does and checks what it holds: lintian has
# nothing to say against it; both programs with their menu entries, metainfo and manual
# pages, all valid and named by the desktop ids; the dependencies and the maintainer;
# and that the programs it installs start.
# Arguments: the build tree, the prefix of the desktop ids, the source tree, the
# project's version and the package's maintainer.
set -Eeuo pipefail
trap 'echo "${0##*/}: line $LINENO: status $? from: $BASH_COMMAND" >&2' ERR
build=$1
prefix=$2
source=$3
version=$4
maintainer=$5
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$source/packaging/build-deb" "$source" "$build/debian" "$tmp/out" >"$tmp/build.log" 2>&1 ||
    { tail -40 "$tmp/build.log" >&2; fail "the package did not build"; }
debs=("$tmp"/out/*.deb)
[ "${#debs[@]}" = 1 ] || fail "the build left ${#debs[@]} packages: ${debs[*]}"
deb=${debs[0]}

# Errors and warnings fail it, and so does any hardening tag, which lintian gives as a note.
lintian -I --fail-on error,warning "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err" ||
    fail "lintian: $(cat "$tmp/lintian" "$tmp/lintian.err")"
! grep -E '^[EW]: |hardening' "$tmp/lintian" || fail "lintian: $(cat "$tmp/lintian")"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tarvel ./usr/bin/mornix \
         ./usr/share/doc/tarvel-mornix/copyright ./usr/share/doc/tarvel-mornix/changelog.gz; do
    grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
done
for program in tarvel mornix; do
    for f in ./usr/share/applications/$prefix.$program.desktop ./usr/share/metainfo/$prefix.$program.metainfo.xml \
             ./usr/share/man/man1/$program.1.gz ./usr/share/man/zh_CN/man1/$program.1.gz \
             ./usr/share/icons/hicolor/scalable/apps/$program.svg; do
        grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
    done
done
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "maintainer $(dpkg-deb -f "$deb" Maintainer), not $maintainer"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "the package is version $(dpkg-deb -f "$deb" Version), the project $version: debian/changelog lags"

dpkg-deb -x "$deb" "$tmp/root"
share=$tmp/root/usr/share

# The Qt libraries that the programs link, by the names of the packages that hold them
# on this release (Debian 13 renamed some for 64-bit time: libqt6core6t64).
qt=()
for lib in $(objdump -p "$tmp/root/usr/bin/tarvel" "$tmp/root/usr/bin/mornix" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ {print $2}' | sort -u); do
    # awk reads the whole list: leaving early would end ldconfig by SIGPIPE once the list
    # outgrows a pipe's buffer, and pipefail would end the test with it.
    path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && path == "" {path = $NF} END {print path}')
    [ -n "$path" ] || fail "$lib is not installed here"
    qt+=("$(dpkg -S "$(realpath "$path")" | cut -d: -f1)")
done
[ "${#qt[@]}" -ge 3 ] || fail "the programs link fewer Qt libraries than Core, Gui and Widgets: ${qt[*]}"
depends=$(dpkg-deb -f "$deb" Depends)
for p in "${qt[@]}" fonts-arphic-uming fonts-wqy-zenhei; do
    grep -Eq "(^|[ ,])$p([ ,(]|$)" <<<"$depends" || fail "the package does not depend on $p: $depends"
done
# Recommended, not required: on a Wayland desktop the programs then run natively instead
# of through XWayland, where a scaled screen blurs the board.
grep -Eq "(^|[ ,])qt6-wayland([ ,(]|$)" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
    fail "the package does not recommend qt6-wayland"
# The English pages render on any device, the Chinese ones in UTF-8 as man renders them:
# read as UTF-8 whatever the locale (a minimal system's "C" would make preconv read Latin-1).
for program in tarvel mornix; do
    for page in "man1/$program.1.gz" "zh_CN/man1/$program.1.gz"; do
        flags=(-ww -z -man)
        [[ $page == zh_CN/* ]] && flags+=(-K utf8 -Tutf8)
        said=$(zcat "$share/man/$page" | groff "${flags[@]}" 2>&1) || fail "groff failed on $page: $said"
        [ -z "$said" ] || fail "$page does not render cleanly: $said"
    done
    zgrep -q '^\.SH 名称' "$share/man/zh_CN/man1/$program.1.gz" || fail "the zh_CN page of $program is not in Chinese"
done

for program in tarvel mornix; do
    metainfo=$share/metainfo/$prefix.$program.metainfo.xml
    said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "$program's metainfo: $said"
    ! grep -E '^[EW]: ' <<<"$said" || fail "$program's metainfo: $said"
    grep -q "<id>$prefix.$program</id>" "$metainfo" || fail "$program's metainfo has another id"
    grep -q "<launchable type=\"desktop-id\">$prefix.$program.desktop</launchable>" "$metainfo" ||
        fail "$program's metainfo launches another entry"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "$program's metainfo has no release $version"
done

desktop-file-validate "$share"/applications/*.desktop || fail "invalid menu entry"
grep -q '^Exec=tarvel$' "$share/applications/$prefix.tarvel.desktop" || fail "Tarvel's entry runs something else"
grep -q '^Exec=mornix$' "$share/applications/$prefix.mornix.desktop" || fail "Mornix's entry runs something else"
# Each entry offers the enlarged starts for a projector, named and run as such.
for program in tarvel mornix; do
    entry="$share/applications/$prefix.$program.desktop"
    grep -q '^Actions=Scale1-5;Scale2;$' "$entry" || fail "$program's entry lacks its projector actions"
    # Its own icon, so that a menu listing both programs tells them apart.
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$program" ] && [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "$program's entry names the icon '$icon', which is not the program's own in the package"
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
