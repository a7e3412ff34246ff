#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the given sources, or over the .cpp files changed since BASE
# (default: main) when none are given. Needs a configured build (compile_commands.json).
# usage: scripts/tidy.sh [--base REF] [FILE.cpp...]     env: BUILD_DIR (default build/default), JOBS (4)
set -uo pipefail
cd "$(dirname "$0")/.."
base=main
if [ "${1:-}" = "--base" ]; then base=$2; shift 2; fi
build=${BUILD_DIR:-build/default}
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" -- '*.cpp'; \
                         git ls-files --others --exclude-standard -- '*.cpp')
fi
if [ ${#files[@]} -eq 0 ]; then echo "tidy: nothing to check"; exit 0; fi
if [ ! -f "$build/compile_commands.json" ]; then echo "tidy: configure $build first" >&2; exit 2; fi
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "${JOBS:-4}" clang-tidy -p "$build" --quiet 2>/dev/null
status=$?
[ $status -eq 0 ] && echo "tidy: ${#files[@]} files clean" || echo "tidy: findings above" >&2
exit $status
