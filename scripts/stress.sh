#!/usr/bin/env bash
# The whole suite three times in a row, each at twice the machine's cores in
# parallel, stopping at the first failure: a test that waits on a fixed time or a
# reply time-out too short for a loaded machine shows here. Uses the build in
# build/ (run ./scripts/setup.sh test once first); any argument is passed to ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
rounds=${STRESS_ROUNDS:-3}
jobs=$(( $(nproc) * 2 ))
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "no build in $build: run ./scripts/setup.sh test first" >&2
  exit 2
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
cd "$build"
for round in $(seq 1 "$rounds"); do
  echo "== round $round of $rounds: $jobs tests at a time, load $(cut -d' ' -f1-3 /proc/loadavg)"
  if ! QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --stop-on-failure "$@"; then
    echo "== round $round failed" >&2
    exit 1
  fi
done
echo "== $rounds rounds passed"
