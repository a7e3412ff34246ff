#!/usr/bin/env bash
# Load benchmark of ulvo-server (not part of CI): wrk on loopback with the game's mixed traffic
# (bench/server/mixed_load.lua) over many guest accounts and CONNECTIONS (48) connections, against
# SQLite and a throw-away PostgreSQL with its durable settings (fsync and synchronous commit on;
# PG_DURABLE=0 turns them off), with one and with two server processes pinned together to two
# cores. THREADS (default CONNECTIONS) is each server's `threads`. Each figure is the
# median of three runs, each bounded by SECONDS (at most 30). Goal: >= 10,000 requests/s with
# p99 <= 20 ms and no errors. The baseline is an unknown path (HTTP and envelope, no database) on
# the same server in the same run; its 404s are what it answers, not errors.
# Usage: scripts/bench-server.sh [BIN_DIR] [SECONDS]   (defaults build/default/bin, 15)
# ENGINES (default "sqlite postgres") and PROCESSES (default "1 2") narrow the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/default/bin}")
seconds=${2:-15}
if [ "$seconds" -gt 30 ]; then seconds=30; fi
SERVER_CORES=${SERVER_CORES:-0,1}
GOAL=10000
WRK_CORES=${WRK_CORES:-2-5}
export PG_CORES=${PG_CORES:-6-9}
ACCOUNTS=${ACCOUNTS:-500}
CONNECTIONS=${CONNECTIONS:-48}
THREADS=${THREADS:-$CONNECTIONS}
ENGINES=${ENGINES:-sqlite postgres}
PROCESSES=${PROCESSES:-1 2}
export PG_DURABLE=${PG_DURABLE:-1}
source scripts/throwaway-postgres.sh

work=$(mktemp -d /tmp/ulvo-bench.XXXXXX)
server_pids=()
stop_servers() {
    for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    server_pids=()
}
cleanup() {
    stop_servers
    stop_throwaway_postgres
    rm -rf "$work"
}
start_throwaway_postgres
trap cleanup EXIT

{
    cat <<TOML
threads = $THREADS
log_requests = false
TOML
    cat bench/server/load_settings.toml
} >"$work/bench.toml"

# start_servers DB COUNT: COUNT processes on DB, all pinned to SERVER_CORES; sets ports.
start_servers() {
    ports=()
    for i in $(seq "$2"); do
        local log="$work/server-$i.log"
        taskset -c "$SERVER_CORES" "$bin_dir/ulvo-server" --config "$work/bench.toml" serve \
            --listen 127.0.0.1:0 --db "$1" 2>"$log" &
        server_pids+=($!)
        for _ in $(seq 400); do
            grep -q 'serving' "$log" && break
            sleep 0.05
        done
        ports+=("$(grep -o 'port [0-9]*' "$log" | cut -d' ' -f2)")
    done
}

make_accounts() {
    /usr/bin/python3 bench/server/load_accounts.py --url "http://127.0.0.1:${ports[0]}" --count "$ACCOUNTS" \
        >"$work/tokens"
}

to_ms() {  # wrk's "3.21ms", "850.00us", "1.02s"
    awk -v v="$1" 'BEGIN { if (v ~ /us$/) print v / 1000; else if (v ~ /ms$/) print v + 0; else print v * 1000 }'
}

# run_once PATH_OR_MIX: one run against every port at once; prints "rps p99ms errors". Answers
# other than 2xx count as errors only in the mix: the baseline's unknown path answers 404.
run_once() {
    local outputs=() share=$((CONNECTIONS / ${#ports[@]}))
    for port in "${ports[@]}"; do
        local out="$work/wrk-$port.txt"
        outputs+=("$out")
        if [ "$1" = mix ]; then
            taskset -c "$WRK_CORES" wrk -t 2 -c "$share" -d "${seconds}s" --latency \
                -s bench/server/mixed_load.lua "http://127.0.0.1:$port" -- "$work/tokens" >"$out" &
        else
            taskset -c "$WRK_CORES" wrk -t 2 -c "$share" -d "${seconds}s" --latency "http://127.0.0.1:$port$1" >"$out" &
        fi
    done
    wait $(jobs -p | grep -v -F -x -f <(printf '%s\n' "${server_pids[@]}") || true) 2>/dev/null || true
    local rps=0 p99=0 errors=0
    for out in "${outputs[@]}"; do
        rps=$(awk -v a="$rps" '/Requests\/sec/ { print a + $2 }' "$out")
        local p=$(to_ms "$(awk '$1 == "99%" { print $2 }' "$out")")
        p99=$(awk -v a="$p99" -v b="$p" 'BEGIN { print (b > a) ? b : a }')
        errors=$((errors + $(awk -v mix="$([ "$1" = mix ] && echo 1 || echo 0)" \
            '/Non-2xx/ && mix { n += $NF } /Socket errors/ { gsub(",", ""); n += $4 + $6 + $8 + $10 } END { print n + 0 }' "$out")))
    done
    echo "$rps $p99 $errors"
}

median() { sort -n | sed -n 2p; }

# measure LABEL PATH_OR_MIX: the medians of three runs.
measure() {
    local runs=()
    for _ in 1 2 3; do runs+=("$(run_once "$2")"); done
    local rps p99 errors
    rps=$(printf '%s\n' "${runs[@]}" | cut -d' ' -f1 | median)
    p99=$(printf '%s\n' "${runs[@]}" | cut -d' ' -f2 | median)
    errors=$(printf '%s\n' "${runs[@]}" | cut -d' ' -f3 | sort -n | tail -n 1)
    printf '%-34s %10.0f req/s   p99 %7.2f ms   errors %s\n' "$1" "$rps" "$p99" "$errors"
    last_rps=$rps
}

"$bin_dir/ulvo-server" migrate --db "$PG_URL" >/dev/null 2>&1
echo "ulvo-server load, ${seconds}s runs, medians of 3; server on cores $SERVER_CORES, wrk on $WRK_CORES," \
    "PostgreSQL on $PG_CORES ($([ "$PG_DURABLE" = 1 ] && echo durable || echo "fsync off"));" \
    "$ACCOUNTS accounts, $CONNECTIONS connections; goal >= $GOAL req/s, p99 <= 20 ms, 0 errors"
for engine in $ENGINES; do
    db=$([ "$engine" = sqlite ] && echo "$work/bench.db" || echo "$PG_URL")
    for processes in $PROCESSES; do
        start_servers "$db" "$processes"
        make_accounts
        measure "$engine, $processes process(es), baseline" /api/v1/unknown-path
        baseline=$last_rps
        measure "$engine, $processes process(es), mixed" mix
        awk -v m="$last_rps" -v b="$baseline" -v g="$GOAL" 'BEGIN { printf "%-34s %10.2f of the baseline, %.2f of the goal\n", "", m / b, m / g }'
        stop_servers
    done
done
