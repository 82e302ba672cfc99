#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every C and C++ source of the tree stands as the project's .clang-format lays it out.
# The sources agree with the clang-format of Debian 12 (14) and of Debian 13 (19) alike,
# so the check runs with the machine's own. Argument: the source tree.
set -Eeuo pipefail
trap 'echo "${0##*/}: line $LINENO: status $? from: $BASH_COMMAND" >&2' ERR
source=$1
cd "$source"
# The project's own files, in a checkout or an unpacked tarball alike: no build folder.
files=()
while IFS= read -r -d '' f; do
    case $f in *.c | *.h | *.cpp) files+=("$f") ;; esac
done < <("$source/packaging/project-files" "$source")
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no sources to check" >&2; exit 1; }
echo "$(clang-format --version), ${#files[@]} files"
clang-format --dry-run -Werror "${files[@]}" || {
    echo "FAIL: run clang-format -i on the files above" >&2
    exit 1
}
