# Sourced: a throw-away PostgreSQL cluster in a temporary folder, reached over a Unix socket only.
# start_throwaway_postgres sets PG_URL (database "ulvo") and arranges with a trap that the cluster
# is stopped and removed when the calling script exits, however it exits. PostgreSQL refuses to
# run as root, so as root the cluster runs as the postgres system user. PG_CORES, when set, pins
# the cluster to those cores (taskset). Durability is off (fsync, synchronous commit, full page
# writes: what tests need) unless PG_DURABLE=1, which keeps PostgreSQL's own durable defaults.

start_throwaway_postgres() {
    PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [ -z "$PG_BIN" ]; then
        echo "PostgreSQL is not installed (scripts/install-deps.sh)" >&2
        return 1
    fi
    PG_CLUSTER=$(mktemp -d /tmp/ulvo-pg.XXXXXX)
    PG_AS_OWNER=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$PG_CLUSTER"
        PG_AS_OWNER=(runuser -u postgres --)
    fi
    chmod 755 "$PG_CLUSTER"
    trap stop_throwaway_postgres EXIT

    local pin=()
    if [ -n "${PG_CORES:-}" ]; then pin=(taskset -c "$PG_CORES"); fi
    local durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    if [ "${PG_DURABLE:-0}" = 1 ]; then durability=""; fi
    PG_START=("${PG_AS_OWNER[@]}" "${pin[@]}" "$PG_BIN/pg_ctl" -D "$PG_CLUSTER/data" -l "$PG_CLUSTER/server.log" -w -o
        "-k $PG_CLUSTER -c listen_addresses='' $durability -c max_connections=300")
    "${PG_AS_OWNER[@]}" "$PG_BIN/initdb" -D "$PG_CLUSTER/data" -U postgres -A trust --no-sync >/dev/null
    "${PG_START[@]}" start >/dev/null
    "$PG_BIN/createdb" -h "$PG_CLUSTER" -U postgres ulvo
    PG_URL="postgresql://postgres@/ulvo?host=$PG_CLUSTER"
}

# A shell command that restarts the cluster (a fast shutdown: every connection is dropped) and
# returns once it accepts connections again.
restart_throwaway_postgres_command() {
    printf '%q ' "${PG_START[@]}" restart -m fast
    printf '>/dev/null'
}

stop_throwaway_postgres() {
    if [ -n "${PG_CLUSTER:-}" ]; then
        "${PG_AS_OWNER[@]}" "$PG_BIN/pg_ctl" -D "$PG_CLUSTER/data" -m immediate stop >/dev/null 2>&1 || true
        rm -rf "$PG_CLUSTER"
    fi
}
