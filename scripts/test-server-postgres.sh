#!/usr/bin/env bash
# Runs the API server's tests against a real PostgreSQL started for the run and always stopped
# (scripts/throwaway-postgres.sh).
# Usage: scripts/test-server-postgres.sh [BIN_DIR]   (default build/default/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/default/bin}")
source scripts/throwaway-postgres.sh

start_throwaway_postgres
"$bin_dir/ulvo-server" migrate --db "$PG_URL"
# The reconnect test restarts the cluster; the command returns once it accepts connections again.
ULVO_TEST_DB_URL="$PG_URL" ULVO_TEST_PG_RESTART="$(restart_throwaway_postgres_command)" \
    "$bin_dir/ulvo_server_tests" --gtest_brief=1
