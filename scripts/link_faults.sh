#!/usr/bin/env bash
# Puts each fault of tests/link/faults/ into a copy of the tree, builds test_link
# and runs the link's tests in three stages, each only where the ones before
# caught nothing: the fixed cases on the virtual line (its bytes handed over one
# at a time, whole and in random cuts), CI's count of generated
# schedules, then the link's other tests (on a real clock, a simulated inverter). Prints which test caught each fault, which fault passed
# them all, and which no longer applies or builds (to be refreshed, not counted
# as caught). A fault whose file says "expect: harmless" changes nothing a
# person gets; it may pass.
#
#   scripts/link_faults.sh [-j N] [--all] [--check] [fault ...]
#
# -j N     faults built and run side by side (default 3), each in a tree of its
#          own under build-faults/ (kept between runs, so later runs build little)
# --all    run every stage, also after one caught the fault
# --check  only tell which faults no longer apply to the tree (nothing is built)
# fault    a name or number (05, 05-bytes-between-rows-no-sign); default every one
#
# QDT_SCHEDULE_COUNT sets the schedules per protocol, as for the explorer itself
# (CI's 6000 when unset). Exits non-zero when a fault not named harmless passes,
# or a fault does not apply or build.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=3
all=0
check=0
wanted=()
while [ $# -gt 0 ]; do
    case "$1" in
    -j) jobs=$2; shift ;;
    -j*) jobs=${1#-j} ;;
    --all) all=1 ;;
    --check) check=1 ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *) wanted+=("$1") ;;
    esac
    shift
done

faults=()
for f in tests/link/faults/*.patch; do
    name=$(basename "$f" .patch)
    if [ ${#wanted[@]} -eq 0 ]; then faults+=("$name"); continue; fi
    for w in "${wanted[@]}"; do
        case "$name" in "$w"|"$w"-*) faults+=("$name") ;; esac
    done
done
[ ${#faults[@]} -gt 0 ] || { echo "no fault matches: ${wanted[*]}" >&2; exit 2; }

if [ $check = 1 ]; then
    status=0
    for name in "${faults[@]}"; do
        if git apply --check "tests/link/faults/$name.patch" 2>/dev/null; then
            echo "  applies          $name"
        else
            echo "  DOES NOT APPLY   $name"
            status=1
        fi
    done
    exit $status
fi

[ -f /work/ccache.env ] && source /work/ccache.env
if command -v ccache >/dev/null && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$root/build-faults
results=$work/results
mkdir -p "$results"
rm -f "$results"/*

# A slot is a copy of the tree with a build of its own; the fault's files are put
# back from the tree (with a fresh time, so that make sees them) before and after.
prepare_slot() {
    local slot=$work/slot$1
    mkdir -p "$slot"
    # Only what differs is copied, so that make rebuilds only that.
    local f
    (find src tests tools cmake data bench CMakeLists.txt -type f 2>/dev/null | sort) >"$slot.tree"
    (cd "$slot" && find src tests tools cmake data bench CMakeLists.txt -type f 2>/dev/null | sort) >"$slot.had"
    comm -13 "$slot.tree" "$slot.had" | while read -r f; do rm -f "$slot/$f"; done
    while read -r f; do
        cmp -s "$f" "$slot/$f" || { mkdir -p "$slot/$(dirname "$f")" && cp "$f" "$slot/$f"; }
    done <"$slot.tree"
    if [ ! -f "$slot/build/CMakeCache.txt" ]; then
        cmake -S "$slot" -B "$slot/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDT_SANITIZE=OFF -DQDT_TSAN=OFF \
            -DQDT_WERROR=OFF >"$slot/configure.log" 2>&1 || { echo "slot $1: configure failed" >&2; return 1; }
    fi
}

patched_files() { sed -n 's|^+++ b/\([^[:space:]]*\).*|\1|p' "$1"; }

restore() {
    local slot=$1 patch=$2 f
    for f in $(patched_files "$patch"); do cp "$root/$f" "$slot/$f"; done
}

# The tests of a filter, in `shards` processes side by side (the link's tests on a
# real clock mostly wait).
run_tests() {
    local bin=$1 filter=$2 shards=$3 i
    for ((i = 0; i < shards; ++i)); do
        (cd "$(dirname "$bin")" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i timeout 1800 "$bin" \
            --gtest_filter="$filter" 2>&1) >"$bin.out$i" &
    done
    wait
    for ((i = 0; i < shards; ++i)); do cat "$bin.out$i"; done
}

failed_tests() {
    sed -n 's/^\[  FAILED  \] \([A-Za-z][^ ,]*\).*/\1/p' "$1" | sort -u |
        sed 's|^Shares/ScheduleExplorer\.[A-Za-z]*/|schedules:|' | tr '\n' ' '
}

fixed_cases='ScheduleExplorerFixed.*:RunProof.*:ReplyCuts.*'

run_fault() {
    local slot=$work/slot$1 name=$2
    local patch=$root/tests/link/faults/$name.patch out=$results/$name log=$work/slot$1/$name.log
    restore "$slot" "$patch"
    if ! (cd "$slot" && git apply --check "$patch" 2>"$log" && git apply "$patch" 2>>"$log"); then
        echo "does-not-apply" >"$out"
        return
    fi
    if ! cmake --build "$slot/build" --target test_link -j1 >>"$log" 2>&1; then
        restore "$slot" "$patch"
        echo "does-not-build" >"$out"
        return
    fi
    local bin=$slot/build/tests/test_link caught="" stage
    # Cheapest first; the first stage that catches the fault ends its run.
    for stage in fixed schedules realtime; do
        case $stage in
        fixed)
            # As CI runs them: the bytes handed to the port one at a time, each
            # burst whole, and cut at random places.
            {
                run_tests "$bin" "$fixed_cases" 1
                for way in whole cuts:1 cuts:2 cuts:3; do QDT_LINE_HANDOVER=$way run_tests "$bin" "$fixed_cases" 1; done
            } >"$log.$stage" ;;
        schedules) run_tests "$bin" 'Shares/ScheduleExplorer.*' 1 >"$log.$stage" ;;
        realtime) run_tests "$bin" '-ScheduleExplorerFixed.*:RunProof.*:ReplyCuts.*:Shares/ScheduleExplorer.*' 4 >"$log.$stage" ;;
        esac
        local found
        found=$(failed_tests "$log.$stage")
        # A test on a real clock that fails may have met a loaded machine, not the fault.
        [ -n "$found" ] && [ $stage = realtime ] && found="$found(on a real clock) "
        caught="$caught$found"
        [ -n "$caught" ] && [ $all = 0 ] && break
    done
    restore "$slot" "$patch"
    if [ -n "$caught" ]; then echo "caught $caught" >"$out"; else echo "passes" >"$out"; fi
}

echo "link faults: ${#faults[@]}, $jobs side by side, schedules per protocol: ${QDT_SCHEDULE_COUNT:-6000, as CI}"
start=$(date +%s)
for ((i = 0; i < jobs; ++i)); do prepare_slot $i || exit 2; done
# The base tree built once per slot, so that each fault rebuilds only its files.
for ((i = 0; i < jobs; ++i)); do
    cmake --build "$work/slot$i/build" --target test_link -j1 >"$work/slot$i/base.log" 2>&1 &
done
wait
for ((i = 0; i < jobs; ++i)); do
    [ -x "$work/slot$i/build/tests/test_link" ] || { echo "slot $i: the tree does not build" >&2; exit 2; }
done

# Each slot takes the next fault in turn.
next=$work/next
echo 0 >"$next"
worker() {
    local k
    while :; do
        k=$(flock "$next" sh -c 'n=$(cat "$1"); echo $((n + 1)) >"$1"; echo $n' _ "$next")
        [ "$k" -lt ${#faults[@]} ] || return 0
        run_fault "$1" "${faults[$k]}"
        echo "  $(printf '%-45s' "${faults[$k]}") $(cat "$results/${faults[$k]}")"
    done
}
for ((i = 0; i < jobs; ++i)); do worker $i & done
wait

echo
echo "fault                                          result"
status=0
passed=0
for name in "${faults[@]}"; do
    patch=tests/link/faults/$name.patch
    what=$(sed -n 's/^# fault: //p' "$patch")
    harmless=$(sed -n 's/^# expect: harmless: //p' "$patch")
    result=$(cat "$results/$name")
    case "$result" in
    caught*) line="caught by ${result#caught }" ;;
    passes)
        if [ -n "$harmless" ]; then
            line="passes (changes nothing a person gets: $harmless)"
        else
            line="PASSES every test: not caught"
            status=1
            passed=$((passed + 1))
        fi ;;
    *) line="${result^^}: refresh the patch"; status=1 ;;
    esac
    printf '%-45s  %s\n    (%s)\n' "$name" "$line" "$what"
done
echo
echo "$passed of ${#faults[@]} faults not caught; $(( ($(date +%s) - start) / 60 )) minutes"
exit $status
