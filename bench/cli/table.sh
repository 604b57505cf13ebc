#!/usr/bin/env bash
# The agency's commands on 1000 sketch files, as whole processes on one core: `ovix-ski table`
# (terminal table and CSV) and `ovix-ski verify`. Goal: 1000 files listed in well under
# 2 seconds. The files are made once from the sample sketch (each with its own topic and
# identifier, every tenth stored in DM so that it is converted, every hundredth damaged) and
# kept in BUILD_DIR/bench-cli/.
#
#   bench/cli/table.sh [BUILD_DIR]     (default build dir: build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tool=$build/bin/ovix-ski
count=1000

if ! command -v hyperfine > /dev/null; then
    echo "hyperfine is not installed: sudo apt-get install hyperfine" >&2
    exit 2
fi
if [ ! -x "$tool" ]; then
    echo "$tool is missing: cmake --build $build --target ovix-ski" >&2
    exit 2
fi

files=$build/bench-cli
if [ ! -f "$files/done-$count" ]; then
    echo "Writing $count sketch files to $files ..."
    rm -rf "$files"
    mkdir -p "$files"
    for i in $(seq -w 1 $count); do
        json=$files/s$i.json
        sed -e "s/\"Z_0100\": \"/\"Z_0100\": \"Skizze $i: /" \
            -e "s/\"BarCode\": \"ENTWURF_\"/\"BarCode\": \"B${i}xyz\", \"Versand\": \"739700.\"/" \
            "$root/data/MUSTER.json" > "$json"
        if [ $((10#$i % 10)) -eq 0 ]; then
            sed -i -e 's/"Z_Currency": "EUR"/"Z_Currency": "DM"/' "$json"
        fi
        "$tool" import "$json" "$files/s$i.ski"
        rm "$json"
        if [ $((10#$i % 100)) -eq 0 ]; then
            # One byte changed in the middle of the file: the checksum no longer fits.
            printf 'X' | dd of="$files/s$i.ski" bs=1 seek=100 conv=notrunc status=none
        fi
    done
    touch "$files/done-$count"
fi

cd "$files"
# One core; the damaged files make the exit code 1, which is expected here.
hyperfine -N --warmup 2 --ignore-failure --export-json "$build/bench-cli.json" \
    -n "table ($count files)" "taskset -c 0 $tool table $(echo s*.ski)" \
    -n "table --csv ($count files)" "taskset -c 0 $tool table --csv $(echo s*.ski)" \
    -n "verify ($count files)" "taskset -c 0 $tool verify $(echo s*.ski)"

# The check that the listing is complete: a header and one row per file.
rows=$({ "$tool" table --csv s*.ski 2>/dev/null || true; } | wc -l)
echo "CSV lines: $rows (expected $((count + 1)))"
python3 - "$build/bench-cli.json" <<'PY'
import json, sys
goal = 2.0
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"{r['command'][:40]:40}  mean {r['mean']*1000:7.1f} ms  "
          f"user {r['user']*1000:7.1f} ms  system {r['system']*1000:6.1f} ms  "
          f"({r['mean']/goal*100:.0f} % of the {goal:.0f} s goal)")
PY
