#!/usr/bin/env bash
# Runs the API server's tests against a real PostgreSQL: a throw-away cluster in a temporary
# folder, reached over a Unix socket only, stopped and removed at the end whatever happens.
# PostgreSQL refuses to run as root, so as root the cluster runs as the postgres system user.
# Usage: scripts/test-server-postgres.sh [BIN_DIR]   (default build/default/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/default/bin}")

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$pg_bin" ]; then
    echo "test-server-postgres: PostgreSQL is not installed (scripts/install-deps.sh)" >&2
    exit 1
fi

cluster=$(mktemp -d /tmp/ulvo-pg.XXXXXX)
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$cluster"
    as_owner=(runuser -u postgres --)
fi
chmod 755 "$cluster"

stop_cluster() {
    "${as_owner[@]}" "$pg_bin/pg_ctl" -D "$cluster/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cluster"
}
trap stop_cluster EXIT

"${as_owner[@]}" "$pg_bin/initdb" -D "$cluster/data" -U postgres -A trust --no-sync >/dev/null
# A throw-away cluster: durability off for speed, no TCP at all.
"${as_owner[@]}" "$pg_bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -o \
    "-k $cluster -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
"$pg_bin/createdb" -h "$cluster" -U postgres ulvo

url="postgresql://postgres@/ulvo?host=$cluster"
"$bin_dir/ulvo-server" migrate --db "$url"
ULVO_TEST_DB_URL="$url" "$bin_dir/ulvo_server_tests" --gtest_brief=1
