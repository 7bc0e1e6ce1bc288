#!/usr/bin/env bash
# Installs what is missing from Debian's packages, builds, then runs the program
# ("run": the program and the simulated inverter only) or every test through ctest ("test": everything; "sanitize": everything built
# with clang++, any warning an error, and the address and undefined-behaviour
# sanitizers into build-san/, where any report fails its test, as CI runs it;
# "tsan": the link, transfer and dialog tests built with the thread sanitizer into
# build-tsan/, where any report fails its test).
#
# "run [QV7|QM3|QL2] [maker|modbus]" starts the simulated inverter of that demo type
# (QV7 and the maker protocol unless named) and runs the program beside it in the
# working folder build/demo-run (scripts/demo_run.sh); "run port" runs the program
# on build/data, with its settings, for an inverter on a real port.
# JOBS=n builds and tests with n jobs (default: every core).
set -euo pipefail
mode=${1:-run}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
usage() {
  echo "usage: $0 run [QV7|QM3|QL2] [maker|modbus] | run port | test | sanitize | tsan  (JOBS=n for n build jobs)" >&2
  exit 2
}

demo_type=QV7 demo_protocol=maker
case "$mode" in
  run)
    if [ "${2:-}" = port ]; then
      [ $# -le 2 ] || usage
      demo_type=""
    else
      [ $# -le 3 ] || usage
      demo_type=${2:-QV7} demo_protocol=${3:-maker}
      demo_type=${demo_type^^} demo_protocol=${demo_protocol,,}
      case "$demo_type" in QV7|QM3|QL2) ;; *) usage ;; esac
      case "$demo_protocol" in maker|modbus) ;; *) usage ;; esac
    fi ;;
  test) [ $# -le 1 ] || usage ;;
  sanitize) [ $# -le 1 ] || usage; build="$top/build-san" ;;
  tsan) [ $# -le 1 ] || usage; build="$top/build-tsan" ;;
  *) usage ;;
esac
jobs=${JOBS:-$(nproc)}
case "$jobs" in ''|*[!0-9]*|0) echo "$0: JOBS must be a number of jobs, 1 or more" >&2; exit 2 ;; esac

# The program is a desktop program: without a display Qt would abort inside.
if [ "$mode" = run ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "HQDT284 needs a display: run this in a desktop session, or headless with: xvfb-run -a $0 run (Debian package xvfb)" >&2
  exit 1
fi

packages=(cmake make g++ pkg-config qt6-base-dev qt6-serialport-dev qt6-qpa-plugins qt6-translations-l10n
          libgl-dev libsimpleini-dev libgtest-dev libgmock-dev libbenchmark-dev libmodbus-dev python3)
# clang's sanitizer runtimes are only recommended by clang: named here.
case "$mode" in sanitize) packages+=(clang libclang-rt-dev) ;; esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDT_SANITIZE=OFF -DQDT_TSAN=OFF -DQDT_WERROR=OFF)
case "$mode" in
  sanitize) options+=(-DCMAKE_CXX_COMPILER=clang++ -DQDT_WERROR=ON -DQDT_SANITIZE=ON) ;;
  tsan) options+=(-DQDT_TSAN=ON) ;;
esac
# A sanitizer tree left by another compiler starts afresh (a cache keeps its compiler).
if [ "$mode" = sanitize ] && [ -f "$build/CMakeCache.txt" ] &&
   ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S "$top" -B "$build" "${options[@]}" >/dev/null

case "$mode" in
  run)
    cmake --build "$build" -j"$jobs" --target HQDT284 inverter-sim demo_data
    if [ -z "$demo_type" ]; then
      cd "$build/data" && exec "$build/HQDT284"
    fi
    exec "$top/scripts/demo_run.sh" "$build" "$build/demo-run" "$demo_type" "$demo_protocol" ;;
  test|sanitize)
    cmake --build "$build" -j"$jobs"
    cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" ;;
  tsan)
    # The tests of the layers where threads meet: the serial line and the
    # simulated inverter (link), the transfers (connection), the dialogs' reads
    # and writes over the link (dialogs, terminals, settings). Chosen by their
    # suites, as the test programs list them, and by the program's name where
    # its tests run in a few shared processes (test_<layer>.<n>).
    layers=(link connection dialogs terminals settings)
    cmake --build "$build" -j"$jobs" --target inverter-sim "${layers[@]/#/test_}"
    cd "$build"
    suites=$(for l in "${layers[@]}"; do QT_QPA_PLATFORM=offscreen "tests/test_$l" --gtest_list_tests; done |
             grep -v '^ ' | sed 's/\.$//' | sort -u | paste -sd'|')
    programs=$(IFS='|'; echo "${layers[*]/#/test_}")
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" -R "^($programs|$suites)\." ;;
esac
