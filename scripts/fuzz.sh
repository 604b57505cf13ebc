#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan in build-fuzz/ and runs each for the
# given number of seconds (default 30), side by side, from the committed seed corpus, keeping
# what it finds in build-fuzz/corpus/ and ending with the executions of each target. "scripts/fuzz.sh --merge" then adds the inputs that reach new
# code to the seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--can-build" ]; then
    # Whether clang can build a libFuzzer program with ASan and UBSan here.
    command -v clang++ >/dev/null 2>&1 || exit 1
    probe="$(mktemp -d)"
    trap 'rm -rf "$probe"' EXIT
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe/p.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
    exit $?
fi
if [ "${1:-}" = "--merge" ]; then
    # Adds to the committed seed folders (fuzz/corpus/NAME) those inputs of earlier runs
    # (build-fuzz/corpus/fuzz_NAME) that reach code the seeds do not reach. Only edges count,
    # not how often they run, so that the seed folders stay at a few hundred small files.
    for target in build-fuzz/bin/fuzz_*; do
        [ -x "$target" ] || continue
        name="$(basename "$target")"
        work="build-fuzz/corpus/$name"
        seeds="fuzz/corpus/${name#fuzz_}"
        [ -d "$work" ] || continue
        mkdir -p "$seeds"
        before=$(find "$seeds" -type f | wc -l)
        "$target" -merge=1 -use_counters=0 -max_len=16384 "$seeds" "$work" \
            >"build-fuzz/$name.merge.log" 2>&1
        echo "$name: $before seeds, now $(find "$seeds" -type f | wc -l)"
    done
    exit 0
fi
seconds="${1:-30}"
# Targets run side by side, as many at once as there are cores (OVIX_FUZZ_JOBS to choose).
jobs="${OVIX_FUZZ_JOBS:-$(nproc)}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DOVIX_FUZZ=ON -DOVIX_GUI=OFF \
      -DOVIX_TESTS=OFF -DOVIX_BENCH=OFF >/dev/null
cmake --build build-fuzz

run_target() {
    local target="$1" name work seeds log
    name="$(basename "$target")"
    work="build-fuzz/corpus/$name"
    seeds="fuzz/corpus/${name#fuzz_}"
    log="build-fuzz/$name.log"
    mkdir -p "$work"
    "$target" -max_total_time="$seconds" -max_len=16384 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/$name-" "$work" $( [ -d "$seeds" ] && echo "$seeds" ) \
        >"$log" 2>&1
}

targets=()
for target in build-fuzz/bin/fuzz_*; do
    [ -x "$target" ] && targets+=("$target")
done
echo "== ${#targets[@]} fuzz targets for ${seconds}s each, $jobs at a time"
declare -A pid_of
failed=0
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    run_target "$target" &
    pid_of["$target"]=$!
done
for target in "${targets[@]}"; do
    name="$(basename "$target")"
    log="build-fuzz/$name.log"
    if ! wait "${pid_of[$target]}"; then
        tail -n 40 "$log"
        echo "$name FAILED; the input that failed is in build-fuzz/ ($name-crash-*, -leak-*, -timeout-*)"
        failed=1
    fi
done
total=0
for target in "${targets[@]}"; do
    name="$(basename "$target")"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log" | tail -n 1)
    printf '%-16s %12s executions\n' "$name" "${runs:-?}"
    total=$((total + ${runs:-0}))
done
printf '%-16s %12s executions\n' "total" "$total"
exit "$failed"
