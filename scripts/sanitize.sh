#!/usr/bin/env bash
# Builds every program and test with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole ctest suite there. Any finding fails the run: UBSan stops at
# the first report (-fno-sanitize-recover), ASan at the first error, LeakSanitizer at the end of
# the process that leaked. Leaks inside third-party libraries that are no fault of ours are
# suppressed in scripts/lsan.supp (each entry says why).
set -euo pipefail
cd "$(dirname "$0")/.."
# -O1 keeps the suite fast enough under the sanitizers while stack traces stay readable; the
# Debug configuration keeps assertions (Q_ASSERT, assert) switched on.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DOVIX_SANITIZE=ON -DOVIX_BENCH=OFF >/dev/null
cmake --build build-asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd build-asan
ctest --output-on-failure -j "$(nproc)"
