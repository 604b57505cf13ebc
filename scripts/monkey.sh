#!/usr/bin/env bash
# Runs the monkey (tests/monkey) on the real window for the given number of seconds, under
# AddressSanitizer and UndefinedBehaviorSanitizer (the build-asan/ tree of scripts/sanitize.sh),
# one process per core with its own seeds, and prints the actions and sequences of each and in
# all. A finding stops its process and names the seed and step that replay it:
#   build-asan/bin/ovix_monkey --seed S --actions N --trace
#
#   scripts/monkey.sh [SECONDS]        (default 600)
#   OVIX_MONKEY_BUILD=build scripts/monkey.sh 60     (the Release tree instead)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=${OVIX_MONKEY_BUILD:-build-asan}
if [ "$build" = build-asan ]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
          -DOVIX_SANITIZE=ON -DOVIX_BENCH=OFF >/dev/null
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
cmake --build "$build" --target ovix_monkey muster_ski

jobs=${OVIX_MONKEY_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for ((i = 0; i < jobs; i++)); do
    home=$work/home$i
    mkdir -p "$home/runtime" "$home/config" "$home/data"
    chmod 700 "$home/runtime"
    # Seeds far apart, so that the processes never run the same sequence.
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config \
        XDG_DATA_HOME=$home/data LC_ALL=C.UTF-8 \
        "$build/bin/ovix_monkey" --seed $((1000000 * (i + 1) + $(date +%s) % 100000)) \
        --seconds "$seconds" --actions 400 > "$work/job$i.log" 2>&1 &
    pids+=($!)
done
failed=0
for ((i = 0; i < jobs; i++)); do
    wait "${pids[$i]}" || failed=1
done
total_actions=0
total_sequences=0
for ((i = 0; i < jobs; i++)); do
    echo "process $((i + 1)):"
    grep -v '^$' "$work/job$i.log" | tail -20 | sed 's/^/  /'
    line=$(grep -E '^[0-9]+ actions in [0-9]+ sequences' "$work/job$i.log" | tail -1 || true)
    if [ -n "$line" ]; then
        total_actions=$((total_actions + $(echo "$line" | awk '{print $1}')))
        total_sequences=$((total_sequences + $(echo "$line" | awk '{print $4}')))
    else
        failed=1
    fi
done
echo "in all: $total_actions actions in $total_sequences sequences, $jobs processes, ${seconds} s"
exit $failed
