#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as .clang-format says; lists the files.
# usage: scripts/check-format.sh [FILE...]   (default: every tracked .h and .cpp)
set -uo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.h' '*.cpp'); fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P 4 sh -c \
    'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh | sort)
if [ -n "$bad" ]; then
    echo "$bad"
    echo "check-format: $(echo "$bad" | wc -l) of ${#files[@]} files are not formatted (make format fixes them)" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
