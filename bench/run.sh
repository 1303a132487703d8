#!/usr/bin/env bash
# Runs every benchmark once and writes the results table into docs/performance.md (./run bench):
# builds in Release in its own build folder, makes the sample tables of 1,000 and 1,000,000 rows,
# runs each benchmark program with repetitions and writes the medians.
#   GLEANER_BENCH_BUILD_DIR   build folder (build-bench)
#   GLEANER_BENCH_REPETITIONS repetitions of every figure (5)
#   GLEANER_BENCH_BUILD_ONLY  when set, only build (CI keeps the benchmarks compiling)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${GLEANER_BENCH_BUILD_DIR:-build-bench}
REPETITIONS=${GLEANER_BENCH_REPETITIONS:-5}
PROGRAMS=(dialog_bench splice_bench conditionlist_bench collection_bench demo_search_bench process_bench)

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DGLEANER_BUILD_BENCH=ON \
  -DGLEANER_BUILD_TESTS=OFF -DGLEANER_BUILD_TOOLS=OFF -DGLEANER_BUILD_DEMO=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${PROGRAMS[@]}" gleaner_make_sample_database gleaner_bench_report
[ -n "${GLEANER_BENCH_BUILD_ONLY:-}" ] && exit 0

DATA="$BUILD_DIR/bench-data"
for ROWS in 1000 1000000; do
  mkdir -p "$DATA/rows-$ROWS"
  echo "Making the sample table of $ROWS rows" >&2
  "$BUILD_DIR/bench/gleaner_make_sample_database" "$DATA/rows-$ROWS/GleanerTest.db" "$ROWS"
done

RESULTS="$BUILD_DIR/bench-results"
mkdir -p "$RESULTS"
for PROGRAM in "${PROGRAMS[@]}"; do
  echo "Running $PROGRAM" >&2
  # Qt's warnings of the offscreen platform go to the log, not between the results.
  "$BUILD_DIR/bench/$PROGRAM" --data="$(realpath "$DATA")" \
    --benchmark_repetitions="$REPETITIONS" --benchmark_report_aggregates_only=true \
    --benchmark_out="$RESULTS/$PROGRAM.json" --benchmark_out_format=json 2>"$RESULTS/$PROGRAM.log"
done

"$BUILD_DIR/bench/gleaner_bench_report" docs/performance.md "$(nproc)" "$RESULTS"/*.json
