#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every C and C++ source of the tree stands as the project's .clang-format lays it out.
# The sources agree with the clang-format of Debian 12 (14) and of Debian 13 (19) alike,
# so the check runs with the machine's own. Argument: the source tree.
set -euo pipefail
source=$1
cd "$source"
# What git tracks, so that build folders stay out; a tree without git, all but those.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.c' '*.h' '*.cpp')
else
    mapfile -t files < <(find . \( -path './build*' -o -path './.*' \) -prune -o \
        \( -name '*.c' -o -name '*.h' -o -name '*.cpp' \) -print | sort)
fi
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no sources to check" >&2; exit 1; }
echo "$(clang-format --version), ${#files[@]} files"
clang-format --dry-run -Werror "${files[@]}" || {
    echo "FAIL: run clang-format -i on the files above" >&2
    exit 1
}
