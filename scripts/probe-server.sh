#!/usr/bin/env bash
# ulvo-server under hostile clients on loopback (not part of CI), with the bounded probes of
# bench/server/hostile_clients.py; every figure is the median of three runs beside a baseline
# measured in the same run:
#   slow-idle  500 slow-header and 500 idle connections held for SECONDS (default 60, at most
#              120) over 10 source addresses: a profile fetch every 100 ms on a new connection
#              (goal: p99 <= 100 ms) and the mixed load's rate (goal: >= 80 % of the rate
#              without the attack)
#   tls        the same over TLS, while 500 connections stay silent (no handshake)
#   chunked    a 50 MB chunked body (goal: 413, memory growth <= 20 MB)
#   logins     64 concurrent e-mail logins, each from its own address (goal: memory <= 300 MB,
#              profile fetches answered); an unknown e-mail costs what a known one does
#   restart    a PostgreSQL restart under a server: failed updates once it accepts connections
#              (goal: 0)
# Usage: scripts/probe-server.sh [BIN_DIR] [TEST...]   (default build/default/bin, every test)
# SECONDS_PER_RUN (60) bounds the slow-idle and tls runs; SERVER_CORES (0,1), LOAD_CORES (2-5).
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/default/bin}")
shift || true
tests=("$@")
[ ${#tests[@]} -eq 0 ] && tests=(slow-idle tls chunked logins restart)
seconds=${SECONDS_PER_RUN:-60}
[ "$seconds" -gt 120 ] && seconds=120
SERVER_CORES=${SERVER_CORES:-0,1}
LOAD_CORES=${LOAD_CORES:-2-5}
export PG_CORES=${PG_CORES:-6-9}
PYTHON=/usr/bin/python3
PROBE=bench/server/hostile_clients.py
source scripts/throwaway-postgres.sh

work=$(mktemp -d /tmp/ulvo-probe.XXXXXX)
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=
    fi
}
cleanup() {
    stop_server
    stop_throwaway_postgres
    rm -rf "$work"
}
trap cleanup EXIT

# start_server CONFIG DB [FLAGS...]: one server on SERVER_CORES with CONFIG (server or load);
# sets port and server_pid.
start_server() {
    local config=$1 db=$2
    shift 2
    : >"$work/server.log"
    taskset -c "$SERVER_CORES" "$bin_dir/ulvo-server" --config "$work/$config.toml" serve --listen 127.0.0.1:0 \
        --db "$db" "$@" 2>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 200); do
        grep -q 'serving' "$work/server.log" && break
        sleep 0.05
    done
    port=$(grep -o 'port [0-9]*' "$work/server.log" | cut -d' ' -f2)
}

cat >"$work/server.toml" <<TOML
log_requests = false
TOML
# The mixed load comes from one address: its rate limits are off for it, as they would be for a
# crowd of players.
{
    cat <<TOML
log_requests = false
TOML
    cat bench/server/load_settings.toml
} >"$work/load.toml"

median() { sort -n | sed -n 2p; }
field() { "$PYTHON" -c 'import json, sys; print(json.loads(sys.stdin.read())[sys.argv[1]])' "$1"; }

# make_tokens SCHEME: 200 accounts for the mixed load.
make_tokens() {
    "$PYTHON" bench/server/load_accounts.py --url "$1://127.0.0.1:$port" --count 200 >"$work/tokens"
}

# mixed_rate SCHEME SECONDS: the mixed load's requests per second, at most SECONDS long.
mixed_rate() {
    taskset -c "$LOAD_CORES" wrk -t 2 -c 16 -d "${2}s" -s bench/server/mixed_load.lua "$1://127.0.0.1:$port" \
        -- "$work/tokens" | awk '/Requests\/sec/ { print $2 }'
}

# probe_run MODE SLOW IDLE: one run of the probe beside the mixed load while SLOW slow-header and
# IDLE idle connections are held (over TLS in mode tls); prints "p99 failures rate".
probe_run() {
    local out="$work/probe.json" scheme=http flags=() rate
    if [ "$1" = tls ]; then
        scheme=https
        flags=(--tls)
    fi
    taskset -c "$LOAD_CORES" "$PYTHON" "$PROBE" --port "$port" "${flags[@]}" slow-idle --slow "$2" --idle "$3" --seconds "$seconds" >"$out" &
    local prober=$!
    sleep 2
    rate=$(mixed_rate "$scheme" $((seconds - 4)))
    wait "$prober"
    echo "$(field p99_ms <"$out") $(field failures <"$out") $rate"
}

# report_probe MODE SLOW IDLE: three runs without the attackers, then three with them.
report_probe() {
    local mode=$1 base=() hit=()
    for _ in 1 2 3; do base+=("$(probe_run "$mode" 0 0)"); done
    for _ in 1 2 3; do hit+=("$(probe_run "$mode" "$2" "$3")"); done
    local column
    column() { printf '%s\n' "${@:2}" | cut -d' ' -f"$1" | median; }
    awk -v mode="$mode" -v hp="$(column 1 "${hit[@]}")" -v bp="$(column 1 "${base[@]}")" \
        -v hf="$(column 2 "${hit[@]}")" -v hr="$(column 3 "${hit[@]}")" -v br="$(column 3 "${base[@]}")" \
        -v what="$2 slow + $3 idle" 'BEGIN {
            printf "%-10s %s: probe p99 %.2f ms (%.2f ms without them), %d failed probes; mixed %.0f req/s (%.0f without them, %.2f)\n",
                mode, what, hp, bp, hf, hr, br, hr / br }'
}

run_slow_idle() {
    start_server load "$work/probe.db"
    make_tokens http
    report_probe slow-idle 500 500
    stop_server
}

run_tls() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout "$work/key.pem" \
        -out "$work/cert.pem" 2>/dev/null
    start_server load "$work/probe.db" --cert "$work/cert.pem" --key "$work/key.pem"
    make_tokens https
    report_probe tls 0 500
    stop_server
}

run_chunked() {
    local growth=() statuses=()
    for _ in 1 2 3; do
        start_server server "$work/probe.db"
        local out
        out=$("$PYTHON" "$PROBE" --port "$port" chunked --pid "$server_pid" --megabytes 50)
        growth+=("$(echo "$out" | field rss_growth_mib)")
        statuses+=("$(echo "$out" | field status)")
        stop_server
    done
    echo "chunked    50 MB chunked body: status ${statuses[*]}; memory growth median $(printf '%s\n' "${growth[@]}" | median) MiB"
}

run_logins() {
    local peak=() p99=() fails=() base=()
    for _ in 1 2 3; do
        start_server server "$work/probe.db"
        base+=("$(taskset -c "$LOAD_CORES" "$PYTHON" "$PROBE" --port "$port" slow-idle --slow 0 --idle 0 --seconds 5 | field p99_ms)")
        local out
        out=$(taskset -c "$LOAD_CORES" "$PYTHON" "$PROBE" --port "$port" logins --pid "$server_pid" --concurrent 64 --seconds 15)
        peak+=("$(echo "$out" | field rss_peak_mib)")
        p99+=("$(echo "$out" | field p99_ms)")
        fails+=("$(echo "$out" | field failures)")
        stop_server
    done
    printf 'logins     64 concurrent e-mail logins: peak memory %s MiB; profile p99 %s ms (%s ms alone), %s failed\n' \
        "$(printf '%s\n' "${peak[@]}" | median)" "$(printf '%s\n' "${p99[@]}" | median)" \
        "$(printf '%s\n' "${base[@]}" | median)" "$(printf '%s\n' "${fails[@]}" | median)"
}

run_restart() {
    start_throwaway_postgres
    "$bin_dir/ulvo-server" migrate --db "$PG_URL" >/dev/null 2>&1
    start_server server "$PG_URL"
    local token failures=()
    token=$(curl -s -X POST -d '{"type":"guest"}' "http://127.0.0.1:$port/api/v1/auth/login" |
        grep -o '"token":"[0-9a-f]*"' | cut -d'"' -f4)
    for _ in 1 2 3; do
        # Every pooled connection in use once, then the restart.
        for _ in $(seq 8); do curl -s -o /dev/null -H "Authorization: Bearer $token" "http://127.0.0.1:$port/api/v1/profile" & done
        wait $(jobs -p | grep -v -x "$server_pid") 2>/dev/null || true
        eval "$(restart_throwaway_postgres_command)"
        local failed=0
        for stage in $(seq 25); do
            code=$(curl -s -o /dev/null -w '%{http_code}' -X POST -H "Authorization: Bearer $token" \
                -d "{\"stage\":$stage,\"wave\":1,\"coin\":$stage}" "http://127.0.0.1:$port/api/v1/coins")
            [ "$code" = 200 ] || failed=$((failed + 1))
        done
        failures+=("$failed")
    done
    echo "restart    PostgreSQL restarted three times: failed updates after each: ${failures[*]} (of 25)"
    stop_server
}

echo "ulvo-server probes: $bin_dir/ulvo-server on cores $SERVER_CORES, load on $LOAD_CORES; medians of three"
for test in "${tests[@]}"; do
    case "$test" in
        slow-idle) run_slow_idle ;;
        tls) run_tls ;;
        chunked) run_chunked ;;
        logins) run_logins ;;
        restart) run_restart ;;
        *) echo "unknown test $test" >&2 && exit 2 ;;
    esac
done
