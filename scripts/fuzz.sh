#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan in build-fuzz/ and runs each
# for the given number of seconds (default 30) from the committed seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DOVIX_FUZZ=ON -DOVIX_GUI=OFF \
      -DOVIX_TESTS=OFF -DOVIX_BENCH=OFF >/dev/null
cmake --build build-fuzz
for target in build-fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    work="build-fuzz/corpus/$name"
    mkdir -p "$work"
    seeds="fuzz/corpus/${name#fuzz_}"
    echo "== $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=16384 -print_final_stats=0 \
        "$work" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 3
done
