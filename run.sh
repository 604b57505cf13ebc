#!/usr/bin/env bash
# Installs what is missing, builds build/ (Release) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
if [ -x build/bin/ovix_skz ]; then
    exec build/bin/ovix_skz "$@"
fi
exec build/bin/ovix-ski --help
