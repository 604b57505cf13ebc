#!/usr/bin/env bash
# Installs what is missing, builds build/ (Release) and runs every test with ctest but the
# Debian package's (label "package": two builds of the whole package, run once in CI by .ci/run
# or by hand with `cd build && ctest -L package`).
# When clang is present, the fuzz targets are also built (ASan/UBSan) and run briefly.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
if [ "${OVIX_SKIP_FUZZ:-0}" != 1 ]; then
    if scripts/fuzz.sh --can-build; then
        scripts/fuzz.sh "${OVIX_FUZZ_SECONDS:-30}"
    else
        echo "clang with libFuzzer and the sanitizer runtimes is not installed: fuzz targets skipped"
    fi
fi
cd build
ctest --output-on-failure -j "$(nproc)" -LE package
