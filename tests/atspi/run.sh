#!/usr/bin/env bash
# Runs the window under a private X server, session bus and accessibility bus, all started
# here and stopped afterwards, and reads its accessibility tree through AT-SPI
# (atspi_tree.py). Exit 77 (skipped, with the reason) where they cannot start.
#   run.sh PROGRAM SAMPLE [--check]
set -u
program=$1
sample=$2
mode=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

skip() {
    echo "skipped: $*"
    exit 77
}
command -v Xvfb >/dev/null || skip "no X server for tests (package xvfb)"
command -v dbus-daemon >/dev/null || skip "no dbus-daemon (package dbus)"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "no $launcher (package at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no pyatspi (package python3-pyatspi)"
[ -x "$program" ] || skip "no program $program"

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() { # a file that appears
    for _ in $(seq 100); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

display=
for d in $(seq 91 160); do
    if [ ! -e "/tmp/.X11-unix/X$d" ] && [ ! -e "/tmp/.X$d-lock" ]; then
        display=":$d"
        break
    fi
done
[ -n "$display" ] || skip "no free X display"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for "/tmp/.X11-unix/X${display#:}" || skip "the X server did not start: $(cat "$work/xvfb.log")"
export DISPLAY=$display

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
dbus-daemon --session --address="unix:path=$work/bus" --nofork --nopidfile \
    >"$work/dbus.log" 2>&1 &
pids+=($!)
wait_for "$work/bus" || skip "the session bus did not start: $(cat "$work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
sleep 1
kill -0 "${pids[-1]}" 2>/dev/null || skip "the accessibility bus did not start: $(cat "$work/atspi.log")"

# A quiet start: no greeting dialogs; the sample as a copy (opening it write-protects it).
mkdir -p "$work/config/Zelwerk/Skizze"
printf '[ovix-Skizze]\nShowEroffnungDialog=false\nShowStartDialog=false\n' \
    >"$work/config/Zelwerk/Skizze/ovix_skz.ini"
cp "$sample" "$work/MUSTER.SKI"
# Under AddressSanitizer, its strict string checks stop X's client library from connecting to
# the server (the program then sees no display); the program's own code has them in every other
# test.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data LANG=de_DE.UTF-8 LC_ALL= \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 \
    "$program" "$work/MUSTER.SKI" >"$work/program.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$here/atspi_tree.py" $mode
status=$?
if [ $status -ne 0 ]; then
    echo "--- program output"
    tail -20 "$work/program.log"
fi
exit $status
