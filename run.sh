#!/usr/bin/env bash
# Installs what is missing, builds build/ (Release) and starts the program.
set -euo pipefail
# Paths given on the command line mean the folder the user stands in, not the checkout.
args=()
for arg in "$@"; do
    case "$arg" in
        "" | -* | /*) args+=("$arg") ;;
        *) args+=("$PWD/$arg") ;;
    esac
done
set -- ${args[@]+"${args[@]}"}
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
if [ -x build/bin/ovix_skz ]; then
    exec build/bin/ovix_skz "$@"
fi
exec build/bin/ovix-ski --help
