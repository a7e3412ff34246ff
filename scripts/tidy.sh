#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the given sources, or over the sources a change touched: the
# C++ files changed since the merge base of HEAD with BASE (default: the main branch, local main or
# else origin/main), uncommitted and untracked ones included. When HEAD is on BASE itself, the
# change is HEAD's last commit. A changed header is checked through its own .cpp, or else through
# one source that includes it. Fails (exit 2) when it cannot tell what changed.
# Needs a configured build (compile_commands.json).
# usage: scripts/tidy.sh [--base REF] [FILE.cpp...]     env: BUILD_DIR (default build/default), JOBS (4)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

fail() {
    echo "tidy: $*" >&2
    exit 2
}

base=
if [ "${1:-}" = "--base" ]; then
    [ $# -ge 2 ] || fail "--base needs a ref"
    base=$2
    shift 2
fi
build=${BUILD_DIR:-build/default}
[ -f "$build/compile_commands.json" ] || fail "configure $build first"

# The sources the build compiles, relative to the root.
declare -A compiled
while read -r file; do compiled[$file]=1; done < <(sed -n 's/^ *"file": *"\(.*\)",*$/\1/p' "$build/compile_commands.json" |
                                                    sed -e "s|^$(pwd -P)/||" -e "s|^$(pwd)/||")
is_compiled() { [ -n "${compiled[$1]:-}" ]; }

# The main branch: local main, else the remote's.
main_branch() {
    local ref
    for ref in main origin/main; do
        if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
            echo "$ref"
            return 0
        fi
    done
    return 1
}

# The commit the change is measured from, and a few words on why.
change_start() {
    local ref=$1 merge_base
    merge_base=$(git merge-base "$ref" HEAD) || fail "HEAD and $ref share no history here (a shallow clone?)"
    if [ "$merge_base" != "$(git rev-parse HEAD)" ]; then
        echo "$merge_base the merge base with $ref"
    elif git rev-parse -q --verify 'HEAD^' >/dev/null; then
        echo "$(git rev-parse 'HEAD^') the last commit (HEAD is on $ref)"
    else
        echo "$(git hash-object -t tree /dev/null) nothing (HEAD is the first commit)"
    fi
}

# One compiled source that includes the header: its own .cpp, else the first that includes it,
# through other headers if need be. Nothing when no compiled source includes it.
source_of_header() {
    local header=$1 sibling=${1%.h}.cpp
    if is_compiled "$sibling"; then
        echo "$sibling"
        return
    fi
    local queue=("$header") seen=" $header " current spelled user
    while [ ${#queue[@]} -gt 0 ]; do
        current=${queue[0]}
        queue=("${queue[@]:1}")
        spelled=${current#src/}
        spelled=${spelled#tests/}
        while read -r user; do
            case $user in
                *.cpp) if is_compiled "$user"; then echo "$user"; return; fi ;;
                *.h) if [[ $seen != *" $user "* ]]; then seen+="$user "; queue+=("$user"); fi ;;
            esac
        done < <({ git grep -lF "#include \"$spelled\"" -- '*.cpp' '*.h'
                   git grep -lF "#include \"${current##*/}\"" -- "$(dirname "$current")/*.cpp" \
                       "$(dirname "$current")/*.h"; } | sort -u)
    done
}

if [ $# -gt 0 ]; then
    files=("$@")
else
    if [ -z "$base" ]; then base=$(main_branch) || fail "no main branch here (neither main nor origin/main): give --base REF"; fi
    git rev-parse -q --verify "$base^{commit}" >/dev/null || fail "no commit $base"
    read -r start why < <(change_start "$base") || exit 2
    mapfile -t changed < <({ git diff --name-only --diff-filter=d "$start" --
                             git ls-files --others --exclude-standard; } | sort -u)
    if [ ${#changed[@]} -eq 0 ]; then
        echo "tidy: no file changed since $why"
        exit 0
    fi
    files=()
    skipped=()
    for file in "${changed[@]}"; do
        case $file in
            *.cpp) if is_compiled "$file"; then files+=("$file"); else skipped+=("$file"); fi ;;
            *.h)
                source=$(source_of_header "$file")
                if [ -n "$source" ]; then files+=("$source"); else skipped+=("$file"); fi
                ;;
        esac
    done
    mapfile -t files < <(printf '%s\n' "${files[@]}" | sed '/^$/d' | sort -u)
    [ ${#skipped[@]} -eq 0 ] || echo "tidy: not in the build of $build, not checked: ${skipped[*]}" >&2
    if [ ${#files[@]} -eq 0 ]; then
        echo "tidy: ${#changed[@]} files changed since $why, no compiled C++ among them"
        exit 0
    fi
    echo "tidy: ${#files[@]} sources for the ${#changed[@]} files changed since $why"
fi

# clang-tidy counts on standard error the warnings it filtered out; that count is no finding.
exec 3>&1
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "${JOBS:-4}" clang-tidy -p "$build" --quiet 2>&1 1>&3 |
    { grep -vE '^[0-9]+ warnings? generated\.$' >&2 || true; }
status=${PIPESTATUS[1]}
[ "$status" -eq 0 ] && echo "tidy: ${#files[@]} files clean" || echo "tidy: findings above" >&2
exit "$status"
