#!/usr/bin/env bash
# The behaviour library and the fake toolkit build with no Qt in sight: no Qt include
# path, definition or library on their targets, and no Qt header in their sources.
set -euo pipefail
build=$1
source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

for target in towerlogic testfakes; do
    dir=$(find "$build" -type d -name "$target.dir" | head -n1)
    [ -n "$dir" ] || fail "no build folder for $target"
    for f in flags.make link.txt; do
        [ -f "$dir/$f" ] || continue
        if grep -Eiq 'qt6|qt_|Qt[0-9A-Z]' "$dir/$f"; then
            fail "$target has Qt on its flags: $(grep -Ei 'qt6|qt_|Qt[0-9A-Z]' "$dir/$f")"
        fi
    done
    [ -f "$dir/flags.make" ] || fail "no flags of $target to read"
done

behaviour=(app/ControlTable.h app/Edition.h app/Events.cpp app/Events.h app/FormState.h app/Toolkit.h
           board moves recursion controls tests/fakes/FakeToolkit.h tests/fakes/FakeToolkit.cpp
           tests/fakes/FakeForm.h tests/fakes/FakeForm.cpp)
found=$(cd "$source" && grep -rlE '^\s*#\s*include\s*<Q' "${behaviour[@]}" || true)
[ -z "$found" ] || fail "Qt headers included in the behaviour: $found"
echo "seam ok"
