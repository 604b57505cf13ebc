#!/usr/bin/env bash
# Start-up of the window program against a bare Qt Widgets window, side by side in one run:
# both start as whole processes offscreen, paint their first window and quit on the next
# event-loop turn (bench_start_window with the sample sketch loaded). Prints the mean times,
# the ratio (goal: at most 1.3) and the peak memory of each.
#
#   bench/app/startup.sh [--trace] [BUILD_DIR]     (default build dir: build/)
#
# --trace also prints the stages of one start of each program.
set -euo pipefail

trace=0
if [ "${1:-}" = --trace ]; then
    trace=1
    shift
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bin=$build/bin
goal=1.3

if ! command -v hyperfine > /dev/null; then
    echo "hyperfine is not installed: sudo apt-get install hyperfine" >&2
    exit 2
fi
for program in bench_start_bare bench_start_window; do
    if [ ! -x "$bin/$program" ]; then
        echo "$bin/$program is missing: cmake --build $build --target bench_start_bare" \
            "bench_start_window muster_ski" >&2
        exit 2
    fi
done
if [ ! -f "$bin/MUSTER.SKI" ]; then
    echo "$bin/MUSTER.SKI is missing: cmake --build $build --target muster_ski" >&2
    exit 2
fi

# Settings of a quiet start (no greeting dialogs, version reminder shown today), a runtime
# folder, a private temporary folder (the instance link's socket) and a writable copy of the
# sample sketch.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/Zelwerk/Skizze" "$work/runtime" "$work/tmp"
chmod 700 "$work/runtime"
printf '[ovix-Skizze]\nShowEroffnungDialog=false\nShowStartDialog=false\nVersionDate=%s\n' \
    "$(date +%d.%m.%Y)" > "$work/config/Zelwerk/Skizze/ovix_skz.ini"
cp "$bin/MUSTER.SKI" "$work/Beispiel.ski"
chmod u+w "$work/Beispiel.ski"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime \
    TMPDIR=$work/tmp
unset OVIX_START_TRACE OVIX_START_RSS

bare=("$bin/bench_start_bare")
window=("$bin/bench_start_window" "$work/Beispiel.ski")

# Each must get to its painted window on its own (a dialog would end it with exit code 3).
for command in "${bare[*]}" "${window[*]}"; do
    if ! $command 2> "$work/check.txt"; then
        echo "failed: $command" >&2
        cat "$work/check.txt" >&2
        exit 1
    fi
done

hyperfine -N --warmup 2 --export-csv "$work/times.csv" "${bare[*]}" "${window[*]}"

# Peak memory: the largest of five runs each (getrusage in the programs).
peak() {
    local most=0 kib
    for _ in 1 2 3 4 5; do
        kib=$(OVIX_START_RSS=1 "$@" 2>&1 | sed -n 's/^peak RSS \([0-9]*\) KiB$/\1/p')
        [ "${kib:-0}" -gt "$most" ] && most=$kib
    done
    echo "$most"
}
bare_kib=$(peak "${bare[@]}")
window_kib=$(peak "${window[@]}")

# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, -v goal="$goal" -v bk="$bare_kib" -v wk="$window_kib" '
    NR == 2 { bm = $2; bs = $3; bc = $5 + $6; bf = $7 }
    NR == 3 { wm = $2; ws = $3; wc = $5 + $6; wf = $7 }
    END {
        printf "\nStart to the first painted window (offscreen, hyperfine -N --warmup 2):\n"
        printf "  bare Qt window (QMainWindow, one QLineEdit): mean %6.1f ms +- %4.1f, CPU %6.1f ms, peak RSS %5.1f MiB\n", bm * 1e3, bs * 1e3, bc * 1e3, bk / 1024
        printf "  ovix-Skizze window with the sample sketch:   mean %6.1f ms +- %4.1f, CPU %6.1f ms, peak RSS %5.1f MiB\n", wm * 1e3, ws * 1e3, wc * 1e3, wk / 1024
        r = wm / bm
        printf "  ratio window / bare: %.2f (goal <= %s) %s; CPU time ratio %.2f\n", r, goal, r <= goal ? "met" : "MISSED", wc / bc
        printf "  fastest runs (less disturbed by other load): %.1f ms and %.1f ms, ratio %.2f\n", bf * 1e3, wf * 1e3, wf / bf
    }' "$work/times.csv"

if [ "$trace" = 1 ]; then
    echo
    echo "Stages of one start (ms since main):"
    echo "bare:"
    OVIX_START_TRACE=1 "${bare[@]}" 2>&1 | grep ' ms  '
    echo "window:"
    OVIX_START_TRACE=1 "${window[@]}" 2>&1 | grep ' ms  '
fi
