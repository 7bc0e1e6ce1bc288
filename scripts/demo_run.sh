#!/usr/bin/env bash
# Runs the program beside a simulated inverter:
#
#   demo_run.sh BUILD FOLDER TYPE PROTOCOL [PROGRAM [ARG...]]
#
# BUILD is the build folder (the simulator is taken from it), FOLDER the working
# folder of the run, TYPE one of QV7, QM3 and QL2, PROTOCOL maker or modbus, and
# PROGRAM the program to start (BUILD/HQDT284 unless given). The working folder gets
# the shipped demo data afresh at every run; its settings file is kept from run to
# run, except that [Comms] is written anew to name the simulator's link with the
# protocol asked for, and [Default] is removed so that the start-up dialog detects
# the inverter. Nothing outside FOLDER is written. The simulator ends with the
# program, also when the program is killed or this script is interrupted.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: $0 BUILD FOLDER QV7|QM3|QL2 maker|modbus [PROGRAM [ARG...]]" >&2; exit 2; }
[ $# -ge 4 ] || usage
build=$1 folder=$2 type=$3 protocol=$4
shift 4

# Each demo type with a CPU version and a capacity the catalogue lists for it.
case "$type" in
  QV7) cpu=100 capacity=2-1A5 ;;
  QM3) cpu=200 capacity=4-A75 ;;
  QL2) cpu=090 capacity=2-A75 ;;
  *) usage ;;
esac
case "$protocol" in
  maker) protocol_key=0 ;;
  modbus) protocol_key=1 ;;
  *) usage ;;
esac
build=$(cd "$build" && pwd)
sim_command="$build/tools/inverter-sim/inverter-sim"
[ -x "$sim_command" ] || { echo "$0: no simulator at $sim_command (build the target inverter-sim)" >&2; exit 1; }
if [ $# -eq 0 ]; then set -- "$build/HQDT284"; fi
# The program is started from the working folder: a path relative to here is made whole.
case "$1" in /*) ;; */*) set -- "$PWD/$1" "${@:2}" ;; esac

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
link="$folder/inverter-line"
settings="$folder/HQDT284.ini"

# The shipped data, afresh; what else lies in the folder (saved files) stays.
for entry in "$top/data"/*; do
  name=$(basename "$entry")
  [ "$name" = HQDT284.ini ] && continue
  rm -rf "${folder:?}/$name"
  cp -R "$entry" "$folder/$name"
done

# The settings: the folder's own from an earlier run, else the shipped ones; every
# section but [Default] and [Comms] as it stands, then [Comms] for the simulator.
base="$settings"
[ -f "$base" ] || base="$top/data/HQDT284.ini"
PROTOCOL="$protocol_key" DEVICE="$link" awk '
  { sub(/\r$/, "") }
  /^[ \t]*\[/ {
    section = tolower($0)
    gsub(/^[ \t]*\[|\][ \t]*$/, "", section)
  }
  section == "default" || section == "comms" { next }
  { printf "%s\r\n", $0 }
  END {
    printf "[Comms]\r\nPrtocol=%s\r\nCommport=0\r\nDevice=%s\r\nBaudrate=3\r\nParity=1\r\nStopbits=0\r\n", ENVIRON["PROTOCOL"], ENVIRON["DEVICE"]
    printf "Bytesize=1\r\nID=0\r\nAppendNo=0\r\nDouhou=0\r\nDelay=200\r\n"
  }' "$base" >"$settings.new"
mv "$settings.new" "$settings"

sim=""
program=""
stop() {
  trap - EXIT INT TERM HUP
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  if [ -n "$sim" ]; then
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
  fi
}
trap stop EXIT
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM
trap 'stop; exit 129' HUP

# The simulator also ends should this script be killed outright (setpriv, from
# util-linux, gives it a signal when its parent ends).
pdeath=()
if command -v setpriv >/dev/null && setpriv --pdeathsig TERM true 2>/dev/null; then
  pdeath=(setpriv --pdeathsig TERM)
fi
rm -f "$link"
"${pdeath[@]}" "$sim_command" -d "$folder" -t "$type" -c "$cpu" -k "$capacity" -p "$protocol" --link "$link" &
sim=$!
# The simulator makes its link once it serves; a slow machine is given time.
for _ in $(seq 300); do
  [ -L "$link" ] && break
  kill -0 "$sim" 2>/dev/null || { echo "$0: the simulated inverter did not start" >&2; exit 1; }
  sleep 0.1
done
[ -L "$link" ] || { echo "$0: the simulated inverter did not start within 30 s" >&2; exit 1; }
echo "Simulated $type (CPU version $cpu, capacity $capacity, $protocol protocol) at $link;"
echo "the program runs in $folder, whose settings name it."

cd "$folder"
"$@" &
program=$!
status=0
wait "$program" || status=$?
program=""
exit "$status"
