#!/usr/bin/env bash
# Start-up of the window program (empty, as from the menu, and with the sample sketch named on
# the command line) against two bare Qt Widgets programs, side by side in one run:
# a main window with one line edit (the floor of any window program) and a bare copy of the
# first page (bench_start_page_bare: menus, tool bar, tabs, side panel and the page's labels,
# line edits, text areas and combo box, without logic). All start as whole processes
# offscreen, paint their first window and quit on the next event-loop turn (bench_start_window
# with the sample sketch loaded). Prints the mean wall and CPU times (all threads), the ratios
# (goal: at most 1.2 x the bare page) and the peak memory of each; then a first start (no
# settings) up to the first paint of the window and up to the first paint of the greeting.
#
#   bench/app/startup.sh [--trace] [BUILD_DIR]     (default build dir: build/)
#
# --trace also prints the stages of one start of each program. OVIX_START_RUNS sets the number
# of runs of the bench's own measure (default 30).
set -euo pipefail

trace=0
if [ "${1:-}" = --trace ]; then
    trace=1
    shift
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bin=$build/bin
goal=1.2

if ! command -v hyperfine > /dev/null; then
    echo "hyperfine is not installed: sudo apt-get install hyperfine" >&2
    exit 2
fi
for program in bench_start_bare bench_start_page_bare bench_start_window; do
    if [ ! -x "$bin/$program" ]; then
        echo "$bin/$program is missing: cmake --build $build --target bench_start_bare" \
            "bench_start_page_bare bench_start_window muster_ski" >&2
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
page=("$bin/bench_start_page_bare")
window=("$bin/bench_start_window" "$work/Beispiel.ski")
# The window as it starts from the menu: an empty sketch, like the bare page's empty fields.
empty=("$bin/bench_start_window")

# Each must get to its painted window on its own (a dialog would end it with exit code 3).
for command in "${bare[*]}" "${page[*]}" "${window[*]}" "${empty[*]}"; do
    if ! $command 2> "$work/check.txt"; then
        echo "failed: $command" >&2
        cat "$work/check.txt" >&2
        exit 1
    fi
done

hyperfine -N --warmup 2 --export-csv "$work/times.csv" "${bare[*]}" "${page[*]}" "${window[*]}" \
    "${empty[*]}"

# A first start: no settings, so the greeting comes. Up to the window's first paint, and up to
# the greeting's first paint. Each run starts without settings (the greeting writes none: it
# waits for the person).
first=$work/first
mkdir -p "$first"
hyperfine -N --warmup 2 --export-csv "$work/first.csv" \
    --prepare "rm -rf $first/Zelwerk" \
    -n "first start: up to the first paint of the window" \
    "env XDG_CONFIG_HOME=$first $bin/bench_start_window" \
    -n "first start: up to the first paint of the greeting" \
    "env XDG_CONFIG_HOME=$first OVIX_START_GREETING=1 $bin/bench_start_window"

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
page_kib=$(peak "${page[@]}")
window_kib=$(peak "${window[@]}")
empty_kib=$(peak "${empty[@]}")

# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, -v goal="$goal" -v bk="$bare_kib" -v pk="$page_kib" -v wk="$window_kib" -v ek="$empty_kib" '
    NR == 2 { bm = $2; bs = $3; bc = $5 + $6; bf = $7 }
    NR == 3 { pm = $2; ps = $3; pc = $5 + $6; pf = $7 }
    NR == 4 { wm = $2; ws = $3; wc = $5 + $6; wf = $7 }
    NR == 5 { em = $2; es = $3; ec = $5 + $6; ef = $7 }
    END {
        printf "\nStart to the first painted window (offscreen, hyperfine -N --warmup 2; CPU: user + system of all threads):\n"
        printf "  bare Qt window (QMainWindow, one QLineEdit):  mean %6.1f ms +- %4.1f, CPU %6.1f ms, peak RSS %5.1f MiB\n", bm * 1e3, bs * 1e3, bc * 1e3, bk / 1024
        printf "  bare copy of the first page (no logic):       mean %6.1f ms +- %4.1f, CPU %6.1f ms, peak RSS %5.1f MiB\n", pm * 1e3, ps * 1e3, pc * 1e3, pk / 1024
        printf "  ovix-Skizze window, empty sketch:             mean %6.1f ms +- %4.1f, CPU %6.1f ms, peak RSS %5.1f MiB\n", em * 1e3, es * 1e3, ec * 1e3, ek / 1024
        printf "  ovix-Skizze window with the sample sketch:    mean %6.1f ms +- %4.1f, CPU %6.1f ms, peak RSS %5.1f MiB\n", wm * 1e3, ws * 1e3, wc * 1e3, wk / 1024
        r = em / pm; rc = ec / pc
        printf "  empty window / bare page: wall %.2f, CPU %.2f (goal <= %s) %s\n", r, rc, goal, (r <= goal && rc <= goal) ? "met" : "MISSED"
        r = wm / pm; rc = wc / pc
        printf "  window with the sketch / bare page: wall %.2f, CPU %.2f (goal <= %s) %s\n", r, rc, goal, (r <= goal && rc <= goal) ? "met" : "MISSED"
        printf "  empty window / one-line-edit window: wall %.2f, CPU %.2f; with the sketch: wall %.2f, CPU %.2f\n", em / bm, ec / bc, wm / bm, wc / bc
        printf "  fastest runs (less disturbed by other load): %.1f, %.1f, %.1f and %.1f ms; empty window / bare page %.2f, with the sketch %.2f\n", bf * 1e3, pf * 1e3, ef * 1e3, wf * 1e3, ef / pf, wf / pf
    }' "$work/times.csv"
awk -F, '
    NR == 2 { printf "\nFirst start (no settings; the greeting follows the window):\n" }
    NR >= 2 { printf "  %-45s mean %6.1f ms +- %4.1f, CPU %6.1f ms\n", $1 ":", $2 * 1e3, $3 * 1e3, ($5 + $6) * 1e3 }' "$work/first.csv"

# The bench's own measure: runs of the three programs in turn (so that other load on the
# machine falls on all alike), each reporting the processor time of all its threads to the
# nanosecond (OVIX_START_CPU); the wall time is taken around each run. Medians.
runs=${OVIX_START_RUNS:-30}
: > "$work/own.txt"
for ((i = 0; i < runs; i++)); do
    for name in bare page empty window; do
        case $name in
        bare) command=("${bare[@]}") ;;
        page) command=("${page[@]}") ;;
        empty) command=("${empty[@]}") ;;
        window) command=("${window[@]}") ;;
        esac
        start=$EPOCHREALTIME
        OVIX_START_CPU=1 "${command[@]}" 2> "$work/run.txt"
        end=$EPOCHREALTIME
        cpu=$(sed -n 's/^cpu \([0-9.]*\) ms$/\1/p' "$work/run.txt")
        cpu_end=$(sed -n 's/^cpu at the end \([0-9.]*\) ms$/\1/p' "$work/run.txt")
        echo "$name $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) * 1e3 }') $cpu $cpu_end" \
            >> "$work/own.txt"
    done
done
median() { # name column
    awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$work/own.txt" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v goal="$goal" -v runs="$runs" \
    -v bw="$(median bare 2)" -v bc="$(median bare 3)" \
    -v pw="$(median page 2)" -v pc="$(median page 3)" \
    -v ew="$(median empty 2)" -v ec="$(median empty 3)" \
    -v ww="$(median window 2)" -v wc="$(median window 3)" \
    -v be="$(median bare 4)" -v pe="$(median page 4)" -v ee="$(median empty 4)" \
    -v we="$(median window 4)" 'BEGIN {
    printf "\nThe same, %d runs of each in turn, medians (processor time of all threads from the programs,\n", runs
    printf "up to the loop turn after the first paint, and of the whole process):\n"
    printf "  bare Qt window:              wall %6.1f ms, CPU %6.1f ms (whole process %6.1f ms)\n", bw, bc, be
    printf "  bare copy of the first page: wall %6.1f ms, CPU %6.1f ms (whole process %6.1f ms)\n", pw, pc, pe
    printf "  ovix-Skizze, empty sketch:   wall %6.1f ms, CPU %6.1f ms (whole process %6.1f ms)\n", ew, ec, ee
    printf "  ovix-Skizze, sample sketch:  wall %6.1f ms, CPU %6.1f ms (whole process %6.1f ms)\n", ww, wc, we
    printf "  empty window / bare page: wall %.2f, CPU %.2f (whole process %.2f) (goal <= %s) %s\n", ew / pw, ec / pc, ee / pe, goal, (ew / pw <= goal && ec / pc <= goal) ? "met" : "MISSED"
    printf "  window with the sketch / bare page: wall %.2f, CPU %.2f (whole process %.2f) (goal <= %s) %s\n", ww / pw, wc / pc, we / pe, goal, (ww / pw <= goal && wc / pc <= goal) ? "met" : "MISSED"
    printf "  empty window / one-line-edit window: wall %.2f, CPU %.2f (whole process %.2f)\n", ew / bw, ec / bc, ee / be
}'

# A first start, from the programs' own clock (ms since main): when the window is first painted,
# and when the greeting is (the process then goes on to build what follows, which the times
# above include).
stage_median() { # environment...
    local i
    for ((i = 0; i < runs; i++)); do
        rm -rf "$first/Zelwerk"
        env XDG_CONFIG_HOME="$first" OVIX_START_TRACE=1 "$@" "$bin/bench_start_window" 2>&1 |
            sed -n 's/^ *\([0-9.]*\) ms  first paint of the ready window$/\1/p'
    done | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf "\nFirst start, medians of %d runs (ms since main): window painted %.1f ms, greeting painted %.1f ms\n" \
    "$runs" "$(stage_median)" "$(stage_median OVIX_START_GREETING=1)"

if [ "$trace" = 1 ]; then
    echo
    echo "Stages of one start (ms since main):"
    echo "bare:"
    OVIX_START_TRACE=1 "${bare[@]}" 2>&1 | grep ' ms  '
    echo "bare page:"
    OVIX_START_TRACE=1 "${page[@]}" 2>&1 | grep ' ms  '
    echo "window:"
    OVIX_START_TRACE=1 "${window[@]}" 2>&1 | grep ' ms  '
fi
