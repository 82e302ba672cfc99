#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every file of the project names its copyright and licence, in a header of its own or in
# .reuse/dep5. reuse lints a copy of the project's own files, so that the build folders
# are left out alike in a clone and in a tree unpacked from a release tarball, where reuse
# has no git to ask. Argument: the source tree.
set -Eeuo pipefail
trap 'echo "${0##*/}: line $LINENO: status $? from: $BASH_COMMAND" >&2' ERR
source=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
"$source/packaging/project-files" "$source" >"$copy/list"
mkdir "$copy/tree"
tar -C "$source" --null -T "$copy/list" -cf - | tar -C "$copy/tree" -xf -
[ -f "$copy/tree/CMakeLists.txt" ] || { echo "FAIL: no project files found in $source" >&2; exit 1; }
# A checkout of its own, with nothing to ignore, so that reuse reads every file of it and
# none of a checkout it might find above.
git init -q "$copy/tree"
reuse --root "$copy/tree" lint
