#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt, and any other toolkit or platform, begins in window/ (and web/): the behaviour
# library and the fake toolkit compile with the compiler alone, no include path but the
# source tree's, and every header they read is the tree's own or the C++ standard
# library's, so that no Qt, X11 or Windows header can creep into them. The same sources
# compile for the browser (make web), which is the same check on another platform.
# Tests and the benchmark use Qt's test tools and stand outside the rule, but for the
# fake toolkit, which stands in for the window; so do the entry points, which start the window.
set -Eeuo pipefail
trap 'echo "${0##*/}: line $LINENO: status $? from: $BASH_COMMAND" >&2' ERR
compiler=$1
source=$(cd "$2" && pwd -P)
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The folders outside the rule, and the fake toolkit inside it, for sources and headers alike.
outside_rule='^(window|web|tests|bench|windows|\.[^/]*)/'
fakes=(tests/fakes/FakeToolkit tests/fakes/FakeForm)
# The project's own sources, not a build folder's, whatever its name.
listed=$("$source/packaging/project-files" "$source" | tr '\0' '\n')
sources=$(grep -E '\.cpp$' <<<"$listed" | grep -vE "$outside_rule|_main\.cpp$" | sort || true)
sources+=$'\n'$(cd "$source" && ls "${fakes[@]/%/.cpp}")
[ -n "$sources" ] || fail "no sources outside window to compile"

# What the standard library reads, every header of it at once.
standard=$scratch/standard.d
echo '#include <bits/stdc++.h>' >"$scratch/standard.cpp"
"$compiler" -std=c++20 -M -MF "$standard" -c "$scratch/standard.cpp" -o /dev/null
headers() { sed -e 's/^[^:]*://' -e 's/\\$//' "$1" | tr ' ' '\n' | grep -v '^$' | xargs -r realpath -m; }
headers "$standard" | sort -u >"$scratch/standard.list"

count=0
for f in $sources; do
    deps=$scratch/$(tr / _ <<<"$f").d
    "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I"$source" -I"$source/tests/fakes" \
        -MD -MF "$deps" "$source/$f" 2>"$scratch/errors" ||
        fail "$f does not compile without Qt: $(head -c 2000 "$scratch/errors")"
    outside=$(headers "$deps" | grep -v "^$source/" | sort -u | comm -23 - "$scratch/standard.list" || true)
    [ -z "$outside" ] || fail "$f reads headers that are neither the tree's nor the standard library's: $outside"
    count=$((count + 1))
done

# And no header of the tree outside those folders names Qt, also one nothing compiles yet.
found=$(grep -E '\.h$' <<<"$listed" | grep -vE "$outside_rule" | sort || true)
with_qt=$(cd "$source" && grep -lE '^\s*#\s*include\s*[<"]Q' $found "${fakes[@]/%/.h}" || true)
[ -z "$with_qt" ] || fail "Qt headers included outside window: $with_qt"
echo "seam ok: $count sources compile with the standard library alone"
