#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt begins in app/window/: the behaviour library and the fake toolkit build with no Qt
# in sight (no Qt include path, definition or library on their targets), and no source
# outside that folder includes a Qt header. Tests and the benchmark use Qt's test tools
# and stand outside the rule, but for the fake toolkit, which stands in for the window.
set -Eeuo pipefail
trap 'echo "${0##*/}: line $LINENO: status $? from: $BASH_COMMAND" >&2' ERR
build=$1
source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# The checkout's own paths are taken out first: a folder named "Qt6Work" is not Qt.
strip_paths() {
    local text
    text=$(cat)
    for p in "$build" "$(realpath "$build")" "$source" "$(realpath "$source")"; do
        text=${text//"$p"/}
    done
    printf '%s\n' "$text"
}
qt_flags='qt6|qt_|qt[0-9a-z]'

for target in towerlogic testfakes; do
    dir=$(find "$build" -type d -name "$target.dir" -print -quit)
    [ -n "$dir" ] || fail "no build folder for $target"
    [ -f "$dir/flags.make" ] || fail "no flags of $target to read"
    for f in flags.make link.txt; do
        [ -f "$dir/$f" ] || continue
        found=$(strip_paths <"$dir/$f" | grep -Ei "$qt_flags" || true)
        [ -z "$found" ] || fail "$target has Qt on its flags: $found"
    done
done

# The project's own sources, not a build folder's, whatever its name.
listed=$("$source/packaging/project-files" "$source" | tr '\0' '\n')
found=$(grep -E '\.(h|cpp)$' <<<"$listed" | grep -vE '^(app/window|tests|bench|\.[^/]*)/' | sed 's|^|./|' | sort || true)
found+=$'\n'$(cd "$source" && ls ./tests/fakes/FakeToolkit.* ./tests/fakes/FakeForm.*)
[ -n "$found" ] || fail "no sources outside app/window to read"
with_qt=$(cd "$source" && grep -lE '^\s*#\s*include\s*[<"]Q' $found || true)
[ -z "$with_qt" ] || fail "Qt headers included outside app/window: $with_qt"
echo "seam ok: $(wc -w <<<"$found") sources outside app/window include no Qt"
