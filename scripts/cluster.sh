#!/usr/bin/env bash
# ulvo-server scaled out on this machine's loopback, for load and failover runs (not part of CI):
# three ulvo-server processes behind HAProxy, on PostgreSQL 15 with a primary and a synchronous
# streaming standby managed by Patroni with etcd. The servers reach PostgreSQL through one
# multi-host address with target_session_attrs=read-write, so that they follow whichever node is
# the primary. Everything runs as processes under CLUSTER_DIR; `down` stops every one of them.
#
# Usage: scripts/cluster.sh up | load [SECONDS] | failover [RUNS] | down | status
#   up        installs what is missing (scripts/install-deps.sh), builds nothing: BIN_DIR
#             (default build/default/bin) must hold ulvo-server
#   load      wrk with the game's mixed traffic through HAProxy, to one server and then to all
#             three, medians of three runs of SECONDS (default 10, at most 30)
#   failover  kills the primary's PostgreSQL during a load, RUNS times (default 3): acknowledged
#             writes lost, seconds of errors, the rate before and after
#   down      stops everything `up` started and removes CLUSTER_DIR
# Environment: CLUSTER_DIR (/tmp/ulvo-cluster), CLUSTER_PORT (25000: ports from there),
# SERVER_CORES ("0 1 2": one per server), HAPROXY_CORES (3-5), WRK_CORES (6-7), PG_CORES (8-14),
# CONNECTIONS (48), CLUSTER_DURABLE (1: fsync and synchronous commit on; 0 off, to measure the
# servers alone).
#
# Sections: settings and ports · helpers (waits, processes, Patroni's view) · configuration files
# · up · down and status · load · failover · the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
D=${CLUSTER_DIR:-/tmp/ulvo-cluster}
BASE=${CLUSTER_PORT:-25000}
BIN_DIR=$(realpath -m "${BIN_DIR:-build/default/bin}")
read -r -a SERVER_CORE_LIST <<<"${SERVER_CORES:-0 1 2}"
HAPROXY_CORES=${HAPROXY_CORES:-3-5}
WRK_CORES=${WRK_CORES:-6-7}
PG_CORES=${PG_CORES:-8-14}
CONNECTIONS=${CONNECTIONS:-48}
DURABLE=${CLUSTER_DURABLE:-1}
PYTHON=/usr/bin/python3  # Debian's, with the modules Patroni needs

ETCD_PORT=$((BASE + 379)) ETCD_PEER=$((BASE + 380))
PG_PORTS=($((BASE + 432)) $((BASE + 433)))
REST_PORTS=($((BASE + 8)) $((BASE + 9)))
ALL_PORT=$((BASE + 80)) ONE_PORT=$((BASE + 81))
SERVER_PORTS=($((BASE + 101)) $((BASE + 102)) $((BASE + 103)))
DB_URL="postgresql://postgres@127.0.0.1:${PG_PORTS[0]},127.0.0.1:${PG_PORTS[1]}/ulvo?target_session_attrs=read-write&connect_timeout=2"

say() { echo "cluster: $*" >&2; }
die() {
    say "$*"
    exit 1
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds, at most SECONDS.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    die "$what did not happen within ${seconds}s (logs in $D)"
}

# As root, PostgreSQL and Patroni run as the postgres user (PostgreSQL refuses root); setpriv
# executes in place, so the pid recorded is Patroni's own.
AS_POSTGRES=()
if [ "$(id -u)" -eq 0 ]; then AS_POSTGRES=(env HOME="$D" setpriv --reuid=postgres --regid=postgres --init-groups --); fi

# start NAME COMMAND...: runs COMMAND in the background, its output in NAME.log, its pid in NAME.pid.
start() {
    local name=$1
    shift
    "$@" >"$D/$name.log" 2>&1 &
    echo $! >"$D/$name.pid"
}

# stop NAME [SECONDS]: SIGTERM to the recorded pid, SIGKILL after SECONDS (default 10).
stop() {
    local pidfile="$D/$1.pid" seconds=${2:-10}
    [ -f "$pidfile" ] || return 0
    local pid
    pid=$(cat "$pidfile")
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq $((seconds * 10))); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$pidfile"
}

# The PostgreSQL postmaster of node N (0 or 1), or nothing.
postmaster_of() {
    local file="$D/pg$1/data/postmaster.pid"
    [ -f "$file" ] && head -n 1 "$file" || true
}

http_code() { curl -s -o /dev/null -m 2 -w '%{http_code}' "$1" || true; }
is_primary() { [ "$(http_code "http://127.0.0.1:${REST_PORTS[$1]}/primary")" = 200 ]; }
primary_node() {
    for n in 0 1; do
        if is_primary "$n"; then
            echo "$n"
            return 0
        fi
    done
    return 1
}
# True when the cluster has a leader and a synchronous standby replicating from it.
has_sync_standby() {
    curl -s -m 2 "http://127.0.0.1:${REST_PORTS[0]}/cluster" | "$PYTHON" -c '
import json, sys
members = json.load(sys.stdin)["members"]
sys.exit(0 if any(m["role"] == "sync_standby" and m["state"] in ("running", "streaming") for m in members) else 1)'
}
all_servers_answer() {
    for port in "${SERVER_PORTS[@]}"; do
        [ "$(http_code "http://127.0.0.1:$port/api/v1/no-such-path")" = 404 ] || return 1
    done
}
guest_login() {
    curl -s -m 5 -X POST -d '{"type":"guest"}' "http://127.0.0.1:$ALL_PORT/api/v1/auth/login" | grep -q '"token"'
}

write_patroni_config() {
    local n=$1 fsync=on sync=on
    if [ "$DURABLE" != 1 ]; then fsync=off sync=off; fi
    cat >"$D/pg$n/patroni.yml" <<YAML
scope: ulvo
name: pg$n
restapi:
  listen: 127.0.0.1:${REST_PORTS[$n]}
  connect_address: 127.0.0.1:${REST_PORTS[$n]}
etcd3:
  hosts: 127.0.0.1:$ETCD_PORT
bootstrap:
  dcs:
    # A crashed primary is handed over at once rather than restarted in place.
    ttl: 10
    loop_wait: 1
    retry_timeout: 3
    primary_start_timeout: 0
    synchronous_mode: true
    maximum_lag_on_failover: 1048576
    postgresql:
      use_pg_rewind: true
      parameters:
        max_connections: 300
        wal_level: replica
        hot_standby: "on"
        wal_log_hints: "on"
        max_wal_senders: 5
        max_replication_slots: 5
        fsync: "$fsync"
        synchronous_commit: "$sync"
  initdb:
    - encoding: UTF8
postgresql:
  listen: 127.0.0.1:${PG_PORTS[$n]}
  connect_address: 127.0.0.1:${PG_PORTS[$n]}
  data_dir: $D/pg$n/data
  bin_dir: $PG_BIN
  pgpass: $D/pg$n/pgpass
  pg_hba:
    - local all all trust
    - host all all 127.0.0.1/32 trust
    - host replication replicator 127.0.0.1/32 trust
  authentication:
    superuser: {username: postgres, password: postgres}
    replication: {username: replicator, password: replicator}
    rewind: {username: postgres, password: postgres}
  parameters:
    unix_socket_directories: $D/pg$n
YAML
}

write_haproxy_config() {
    {
        cat <<CFG
global
    maxconn 4000
    nbthread 3
defaults
    mode http
    timeout connect 2s
    timeout client 30s
    timeout server 30s
    timeout http-keep-alive 10s
    http-reuse safe
    retries 2
    option redispatch
frontend all
    bind 127.0.0.1:$ALL_PORT
    default_backend ulvo
frontend one
    bind 127.0.0.1:$ONE_PORT
    default_backend ulvo_one
backend ulvo
    balance roundrobin
CFG
        for i in 0 1 2; do echo "    server s$((i + 1)) 127.0.0.1:${SERVER_PORTS[$i]} check inter 1s maxconn 256"; done
        echo "backend ulvo_one"
        echo "    server s1 127.0.0.1:${SERVER_PORTS[0]} check inter 1s maxconn 256"
    } >"$D/haproxy.cfg"
}

cmd_up() {
    [ -x "$BIN_DIR/ulvo-server" ] || die "no $BIN_DIR/ulvo-server: build first (cmake --build --preset default)"
    [ -e "$D" ] && die "$D exists: run scripts/cluster.sh down first"
    scripts/install-deps.sh
    PG_BIN=/usr/lib/postgresql/15/bin
    [ -x "$PG_BIN/postgres" ] || die "PostgreSQL 15 is not installed (scripts/install-deps.sh)"
    mkdir -p "$D"
    chmod 755 "$D"
    echo "$DURABLE" >"$D/durable"
    trap 'say "up failed: stopping what it started"; cmd_down' EXIT

    say "etcd on $ETCD_PORT"
    start etcd taskset -c "$PG_CORES" etcd --name e0 --data-dir "$D/etcd" \
        --listen-client-urls "http://127.0.0.1:$ETCD_PORT" --advertise-client-urls "http://127.0.0.1:$ETCD_PORT" \
        --listen-peer-urls "http://127.0.0.1:$ETCD_PEER" --initial-advertise-peer-urls "http://127.0.0.1:$ETCD_PEER" \
        --initial-cluster "e0=http://127.0.0.1:$ETCD_PEER"
    wait_for 20 "etcd answering" curl -sf -m 1 "http://127.0.0.1:$ETCD_PORT/health"

    for n in 0 1; do
        mkdir -p "$D/pg$n"
        write_patroni_config "$n"
        [ "$(id -u)" -eq 0 ] && chown -R postgres: "$D/pg$n"
        say "PostgreSQL node pg$n on ${PG_PORTS[$n]} (Patroni on ${REST_PORTS[$n]})"
        start "patroni$n" taskset -c "$PG_CORES" "${AS_POSTGRES[@]}" patroni "$D/pg$n/patroni.yml"
        # The first node bootstraps the cluster before the second one clones it.
        [ "$n" = 0 ] && wait_for 60 "pg0 becoming the primary" is_primary 0
    done
    wait_for 90 "a synchronous standby replicating" has_sync_standby

    PGPASSWORD=postgres "$PG_BIN/psql" -q -h 127.0.0.1 -p "${PG_PORTS[$(primary_node)]}" -U postgres \
        -c "CREATE DATABASE ulvo" >/dev/null
    "$BIN_DIR/ulvo-server" migrate --db "$DB_URL" 2>&1 | sed 's/^/cluster: /' >&2

    {
        cat <<TOML
threads = 16
log_requests = false
# HAProxy keeps idle connections to the servers for its reuse: the servers keep them longer.
keep_alive_seconds = 30
# Every connection comes from HAProxy's address: the per-address bounds belong there.
max_connections_per_address = 0
TOML
        cat bench/server/load_settings.toml
    } >"$D/server.toml"
    for i in 0 1 2; do
        say "ulvo-server s$((i + 1)) on ${SERVER_PORTS[$i]}, core ${SERVER_CORE_LIST[$i]}"
        start "server$i" taskset -c "${SERVER_CORE_LIST[$i]}" "$BIN_DIR/ulvo-server" --config "$D/server.toml" serve \
            --listen "127.0.0.1:${SERVER_PORTS[$i]}" --db "$DB_URL"
    done
    wait_for 20 "the servers answering" all_servers_answer

    write_haproxy_config
    say "HAProxy on $ALL_PORT (all three servers) and $ONE_PORT (s1 alone)"
    start haproxy taskset -c "$HAPROXY_CORES" haproxy -db -f "$D/haproxy.cfg"
    wait_for 20 "a guest login through HAProxy" guest_login
    trap - EXIT
    say "up: http://127.0.0.1:$ALL_PORT/ (durable: $DURABLE)"
}

cmd_down() {
    trap - EXIT
    [ -d "$D" ] || return 0
    stop haproxy
    for i in 0 1 2; do stop "server$i"; done
    for n in 0 1; do stop "patroni$n" 30; done
    # A PostgreSQL that outlived its Patroni (a killed one) is stopped by its own pid.
    for n in 0 1; do
        local pid
        pid=$(postmaster_of "$n")
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -QUIT "$pid" 2>/dev/null || true; fi
    done
    stop etcd
    for _ in $(seq 100); do
        [ -n "$(postmaster_of 0)" ] && kill -0 "$(postmaster_of 0)" 2>/dev/null && { sleep 0.1; continue; }
        [ -n "$(postmaster_of 1)" ] && kill -0 "$(postmaster_of 1)" 2>/dev/null && { sleep 0.1; continue; }
        break
    done
    rm -rf "$D"
    say "down"
}

cmd_status() {
    [ -d "$D" ] || die "not up"
    curl -s -m 2 "http://127.0.0.1:${REST_PORTS[0]}/cluster" | "$PYTHON" -m json.tool
}

to_ms() { awk -v v="$1" 'BEGIN { if (v ~ /us$/) print v / 1000; else if (v ~ /ms$/) print v + 0; else print v * 1000 }'; }
median() { sort -n | sed -n 2p; }

make_accounts() {
    [ -s "$D/tokens" ] && return 0
    "$PYTHON" bench/server/load_accounts.py --url "http://127.0.0.1:$ALL_PORT" --count 500 >"$D/tokens"
}

# wrk_once PORT SECONDS: prints "rps p99ms errors".
wrk_once() {
    local out="$D/wrk.txt"
    taskset -c "$WRK_CORES" wrk -t 2 -c "$CONNECTIONS" -d "${2}s" --latency -s bench/server/mixed_load.lua \
        "http://127.0.0.1:$1" -- "$D/tokens" >"$out"
    local rps p99 errors
    rps=$(awk '/Requests\/sec/ { print $2 }' "$out")
    p99=$(to_ms "$(awk '$1 == "99%" { print $2 }' "$out")")
    errors=$(awk '/Non-2xx/ { n += $NF } /Socket errors/ { gsub(",", ""); n += $4 + $6 + $8 + $10 } END { print n + 0 }' "$out")
    echo "$rps $p99 $errors"
}

# measure LABEL PORT SECONDS: the medians of three runs; sets last_rps.
measure() {
    local runs=()
    for _ in 1 2 3; do runs+=("$(wrk_once "$2" "$3")"); done
    local rps p99 errors
    rps=$(printf '%s\n' "${runs[@]}" | cut -d' ' -f1 | median)
    p99=$(printf '%s\n' "${runs[@]}" | cut -d' ' -f2 | median)
    errors=$(printf '%s\n' "${runs[@]}" | cut -d' ' -f3 | sort -n | tail -n 1)
    printf '%-40s %10.0f req/s   p99 %7.2f ms   errors %s\n' "$1" "$rps" "$p99" "$errors"
    last_rps=$rps
}

cmd_load() {
    [ -d "$D" ] || die "not up: scripts/cluster.sh up"
    local seconds=${1:-10}
    [ "$seconds" -gt 30 ] && seconds=30
    make_accounts
    echo "cluster load: ${seconds}s runs, medians of 3, $CONNECTIONS connections, durable $(cat "$D/durable");" \
        "servers on cores ${SERVER_CORE_LIST[*]}, HAProxy $HAPROXY_CORES, wrk $WRK_CORES, PostgreSQL $PG_CORES"
    measure "one server (one core) through HAProxy" "$ONE_PORT" "$seconds"
    local one=$last_rps
    measure "three servers (three cores) through HAProxy" "$ALL_PORT" "$seconds"
    awk -v a="$last_rps" -v o="$one" 'BEGIN { printf "%-40s %10.2f times one server (goal >= 2.5)\n", "", a / o }'
}

# One failover: the ledger writing throughout, the primary's PostgreSQL killed (a crash: its
# Patroni hands the lead to the standby); the mixed rate before, and after once the old primary
# has rejoined as the synchronous standby.
failover_once() {
    wait_for 90 "a synchronous standby replicating" has_sync_standby
    local before after ledger="$D/ledger.json" stop_file="$D/ledger.stop"
    rm -f "$stop_file" "$ledger"
    before=$(wrk_once "$ALL_PORT" 10 | cut -d' ' -f1)
    "$PYTHON" bench/server/write_ledger.py --url "http://127.0.0.1:$ALL_PORT" run --writers 16 --seconds 120 \
        --stop-file "$stop_file" --out "$ledger" &
    local writer=$!
    sleep 5
    local node killed started
    node=$(primary_node)
    killed=$(postmaster_of "$node")
    say "killing the primary pg$node (postmaster $killed)"
    started=$(date +%s.%N)
    kill -KILL "$killed"
    wait_for 60 "pg$((1 - node)) becoming the primary" is_primary $((1 - node))
    say "pg$((1 - node)) is the primary $(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')s later"
    sleep 5
    touch "$stop_file"
    wait "$writer"
    wait_for 120 "pg$node rejoining as the synchronous standby" has_sync_standby
    after=$(wrk_once "$ALL_PORT" 10 | cut -d' ' -f1)
    "$PYTHON" bench/server/write_ledger.py --url "http://127.0.0.1:$ALL_PORT" check --ledger "$ledger" |
        "$PYTHON" -c '
import json, sys
r = json.loads(sys.stdin.read()); before, after = float(sys.argv[1]), float(sys.argv[2])
print("acknowledged writes %d, lost %d, failed %d; errors for %.2f s; mixed rate before %.0f/s, after %.0f/s (%.2f)"
      % (r["acknowledged"], r["acknowledged_lost"], r["failed"], r["error_seconds"], before, after, after / before))' \
            "$before" "$after"
}

cmd_failover() {
    [ -d "$D" ] || die "not up: scripts/cluster.sh up"
    local runs=${1:-3}
    [ "$runs" -gt 10 ] && runs=10
    make_accounts
    for run in $(seq "$runs"); do
        echo "failover $run of $runs:"
        failover_once
    done
}

case "${1:-}" in
    up) cmd_up ;;
    down) cmd_down ;;
    status) cmd_status ;;
    load) cmd_load "${2:-10}" ;;
    failover) cmd_failover "${2:-3}" ;;
    *)
        sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
