#!/usr/bin/env bash
# Installs what is missing from Debian's packages, builds, then runs the program
# on the demo working folder ("run": the program and the simulated inverter only)
# or every test through ctest ("test": everything; "sanitize": everything built with
# the address and undefined-behaviour sanitizers into build-san/, where any report
# fails its test).
set -euo pipefail
mode=${1:-run}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

case "$mode" in
  run|test) ;;
  sanitize) build="$top/build-san" ;;
  *) echo "usage: $0 run|test|sanitize" >&2; exit 2 ;;
esac

# The program is a desktop program: without a display Qt would abort inside.
if [ "$mode" = run ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "HQDT284 needs a display: run this in a desktop session, or headless with: xvfb-run -a $0 run (Debian package xvfb)" >&2
  exit 1
fi

packages=(cmake make g++ pkg-config qt6-base-dev qt6-serialport-dev qt6-qpa-plugins qt6-translations-l10n
          libgl-dev libsimpleini-dev libgtest-dev libgmock-dev libbenchmark-dev libmodbus-dev python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

san=OFF; [ "$mode" = sanitize ] && san=ON
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDT_SANITIZE=$san >/dev/null

case "$mode" in
  run)
    cmake --build "$build" -j"$(nproc)" --target HQDT284 inverter-sim demo_data
    cd "$build/data" && exec "$build/HQDT284" ;;
  test|sanitize)
    cmake --build "$build" -j"$(nproc)"
    cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" ;;
esac
