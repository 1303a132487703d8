#!/usr/bin/env bash
# Runs every benchmark once and writes the results table into docs/performance.md (./run bench):
# builds in Release in its own build folder, makes the sample tables (SQLite files of 1,000 to
# 10,000,000 rows, 1,000,000 rows on a PostgreSQL server of its own and 1,000 on a MariaDB server
# of its own), starts a virtual X server for the figures that need a real one, runs each benchmark
# program with repetitions and writes the medians. The servers it starts are stopped when it ends.
#   GLEANER_BENCH_BUILD_DIR   build folder (build-bench)
#   GLEANER_BENCH_REPETITIONS repetitions of every figure (5)
#   GLEANER_BENCH_BUILD_ONLY  when set, only build (CI keeps the benchmarks compiling)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${GLEANER_BENCH_BUILD_DIR:-build-bench}
REPETITIONS=${GLEANER_BENCH_REPETITIONS:-5}
PROGRAMS=(dialog_bench splice_bench conditionlist_bench collection_bench demo_search_bench process_bench
  peer_bench wait_bench batch_bench)

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DGLEANER_BUILD_BENCH=ON \
  -DGLEANER_BUILD_TESTS=OFF -DGLEANER_BUILD_TOOLS=OFF -DGLEANER_BUILD_DEMO=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${PROGRAMS[@]}" gleaner_make_sample_database gleaner_bench_report
[ -n "${GLEANER_BENCH_BUILD_ONLY:-}" ] && exit 0

DATA=$(realpath "$BUILD_DIR")/bench-data
PG_DIR=$(mktemp -d /tmp/gleaner-bench-pg.XXXXXX)
MARIADB_DIR=$(mktemp -d /tmp/gleaner-bench-my.XXXXXX)
XVFB_PID=
stop_servers() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  tests/support/pgserver.sh stop "$PG_DIR"
  tests/support/mariadbserver.sh stop "$MARIADB_DIR"
}
trap stop_servers EXIT

for ROWS in 1000 10000 100000 1000000 10000000; do
  mkdir -p "$DATA/rows-$ROWS"
  echo "Making the sample table of $ROWS rows" >&2
  "$BUILD_DIR/bench/gleaner_make_sample_database" "$DATA/rows-$ROWS/GleanerTest.db" "$ROWS"
done

# PostgreSQL gets the rows of the 1,000,000-row file: libpq's variables name the server for the
# generator, which makes the empty table, for psql, which copies the rows in, and for the benchmarks.
echo "Copying the 1,000,000 rows to PostgreSQL" >&2
tests/support/pgserver.sh start "$PG_DIR"
export PGHOST=$PG_DIR PGPORT=55432 PGUSER=gleaner PGDATABASE=gleaner_test
"$BUILD_DIR/bench/gleaner_make_sample_database" --postgres 0
sqlite3 -csv -readonly "$DATA/rows-1000000/GleanerTest.db" "select * from CompanyInfo" \
  | psql -q -v ON_ERROR_STOP=1 -c "\copy CompanyInfo from stdin with (format csv)"
psql -q -v ON_ERROR_STOP=1 -c "analyze CompanyInfo"

# MariaDB's table is only there for the demo's window to open on: its figure cancels a statement
# that sleeps.
echo "Making the sample table of 1000 rows on MariaDB" >&2
tests/support/mariadbserver.sh start "$MARIADB_DIR"
export GLEANER_BENCH_MARIADB=$MARIADB_DIR/sock
"$BUILD_DIR/bench/gleaner_make_sample_database" --mariadb 1000

# A virtual X server for the figures taken on a real one, on a free display whose number it writes.
rm -f "$DATA/xvfb-display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$DATA/xvfb-display" 2>"$DATA/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$DATA/xvfb-display" ] && break; sleep 0.1; done
[ -s "$DATA/xvfb-display" ] || { echo "Xvfb did not start (see $DATA/xvfb.log)" >&2; exit 1; }
export DISPLAY=:$(cat "$DATA/xvfb-display")

RESULTS="$BUILD_DIR/bench-results"
mkdir -p "$RESULTS"
for PROGRAM in "${PROGRAMS[@]}"; do
  echo "Running $PROGRAM" >&2
  # Qt's warnings of the offscreen platform go to the log, not between the results.
  "$BUILD_DIR/bench/$PROGRAM" --data="$DATA" \
    --benchmark_repetitions="$REPETITIONS" --benchmark_report_aggregates_only=true \
    --benchmark_out="$RESULTS/$PROGRAM.json" --benchmark_out_format=json 2>"$RESULTS/$PROGRAM.log"
done

"$BUILD_DIR/bench/gleaner_bench_report" docs/performance.md "$(nproc)" "$RESULTS"/*.json
