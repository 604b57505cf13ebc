#!/usr/bin/env bash
# The Windows build, made on Debian with the MinGW-w64 cross compiler and tested under Wine.
#
#   scripts/windows.sh qt         Qt for Windows from Debian's qt6-base source, built once into
#                                 the cache folder (~/.cache/ovix-skizze/qt-mingw-6.4.2)
#   scripts/windows.sh build      the project into build-win/ (cmake/mingw-w64.cmake)
#   scripts/windows.sh test       every test of build-win/ under Wine, the window's screenshot
#   scripts/windows.sh installer  dist/ovix-skizze-setup-VERSION.exe (NSIS) and the portable
#                                 dist/ovix-skizze-VERSION-win64.zip, installed, opened and
#                                 uninstalled under Wine
#   scripts/windows.sh            all four
#
# Each step installs the Debian packages it needs (scripts/deps.sh windows) and does the steps
# before it when their result is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD

qt_version=6.4.2
cache=${OVIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ovix-skizze}
qt_prefix=$cache/qt-mingw-$qt_version
build=$src/build-win
jobs=${OVIX_JOBS:-$(nproc)}
mingw_gcc_dir=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
mingw_lib_dir=/usr/x86_64-w64-mingw32/lib

log() { printf '== %s\n' "$*"; }
now() { date +%s; }

step_deps() {
    scripts/deps.sh windows
}

# --- Qt -------------------------------------------------------------------------------------

# Downloads Debian's source of its qt6-base into $1 with an apt configuration of its own: the
# system's Debian entries as deb-src, lists in the cache, the system's sources left alone.
fetch_qt_source() {
    local dir=$1 apt=$cache/apt
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$dir"
    local f n=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/src$n.sources"
        n=$((n + 1))
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n -e 's/^deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/src$n.list"
        n=$((n + 1))
    done
    # (as root, apt would warn that its sandbox user cannot write the cache folder)
    local opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/sources.list.d"
                -o "Dir::State::Lists=$apt/lists" -o APT::Sandbox::User=root)
    apt-get "${opts[@]}" update -q
    # the source of the very Qt installed on the host, whose tools (moc, rcc, uic) the build uses
    local version
    version=$(dpkg-query -W -f='${source:Version}' libqt6core6)
    case $version in "$qt_version"*) ;; *) echo "host Qt is $version, not $qt_version" >&2; exit 1 ;; esac
    (cd "$dir" && apt-get "${opts[@]}" source --download-only "qt6-base=$version")
    (cd "$dir" && dpkg-source --no-check -x qt6-base_*.dsc qtbase)
}

step_qt() {
    if [ -f "$qt_prefix/.complete" ]; then
        log "Qt $qt_version for Windows: $qt_prefix (cached)"
        return
    fi
    step_deps
    local t0 work=$cache/qt-build
    t0=$(now)
    # A build that was stopped part-way goes on where it stopped.
    if [ ! -f "$work/.configured" ]; then
        rm -rf "$work" "$qt_prefix"
        fetch_qt_source "$work/src"
        log "Qt $qt_version for Windows: configure"
        mkdir -p "$work/build"
        # Only what the project uses: no OpenGL, SQL, D-Bus or Vulkan. Debian's source has no
        # wintab.h (not free), so tablet events are off.
        (cd "$work/build" && "$work/src/qtbase/configure" -release -prefix "$qt_prefix" \
            -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
            -qt-host-path /usr -nomake examples -nomake tests \
            -no-opengl -no-dbus -no-feature-sql -no-feature-vulkan -DFEATURE_tabletevent=OFF \
            -- -G Ninja \
            -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
            -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_SYSTEM_NAME=Windows \
            >"$work/configure.log" 2>&1) || { tail -50 "$work/configure.log"; exit 1; }
        touch "$work/.configured"
    fi
    log "Qt $qt_version for Windows: build ($jobs jobs; log in $work/build.log)"
    cmake --build "$work/build" --parallel "$jobs" >>"$work/build.log" 2>&1 \
        || { tail -50 "$work/build.log"; exit 1; }
    cmake --install "$work/build" >"$work/install.log" 2>&1 \
        || { tail -50 "$work/install.log"; exit 1; }
    rm -rf "$work"
    touch "$qt_prefix/.complete"
    log "Qt $qt_version for Windows: done in $(($(now) - t0)) s, $(du -sh "$qt_prefix" | cut -f1)"
}

# --- the project -----------------------------------------------------------------------------

step_build() {
    step_qt
    step_deps
    local t0
    t0=$(now)
    log "build-win: configure and build ($jobs jobs)"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" -DOVIX_QT_WINDOWS="$qt_prefix" \
        >"$build-configure.log" 2>&1 || { cat "$build-configure.log"; exit 1; }
    cmake --build "$build" --parallel "$jobs"
    log "build-win: done in $(($(now) - t0)) s"
}

# --- Wine -----------------------------------------------------------------------------------

# A new Wine prefix for this run, its wineserver kept running until the script ends, and an X
# server (Xvfb) for the programs that show windows.
wine_start() {
    export WINEPREFIX=$build/wine WINEDEBUG=-all
    # No .NET and no Internet Explorer engine: a new prefix would ask to download them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    local t0
    t0=$(now)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    if [ -z "${DISPLAY:-}" ]; then
        local n
        for n in $(seq 90 120); do
            [ -e "/tmp/.X$n-lock" ] || break
        done
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    fi
    trap wine_stop EXIT
    wineboot -i >"$build/wineboot.log" 2>&1
    wineserver -p
    log "Wine prefix $WINEPREFIX ready in $(($(now) - t0)) s (display $DISPLAY)"
}

wine_stop() {
    wineserver -k 2>/dev/null || true
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}

# --- tests ----------------------------------------------------------------------------------

step_test() {
    [ -f "$build/build.ninja" ] || step_build
    cmake --build "$build" --parallel "$jobs" >/dev/null
    wine_start
    local t0 rc=0
    t0=$(now)
    log "tests under Wine"
    # One test at a time: the tests share the prefix's registry, where Qt keeps the settings.
    (cd "$build" && ctest --output-on-failure -j 1 -LE package --timeout 600) \
        | tee "$build/ctest.log" || rc=$?
    rc=${PIPESTATUS[0]:-$rc}
    grep -E '(Skipped|SKIP)' "$build/ctest.log" | sort -u >"$build/skipped.txt" || true
    log "tests under Wine: done in $(($(now) - t0)) s"
    screenshot
    wine_stop
    return "$rc"
}

# The window under Wine, with Windows' own platform plugin on the X server, as docs/windows.png.
screenshot() {
    log "screenshot of the window under Wine"
    local shot=$build/windows.png
    rm -f "$shot"
    (cd "$build/bin" && QT_QPA_PLATFORM=windows "$build/wine-run" ovix_skz.exe MUSTER.SKI \
        >"$build/screenshot.log" 2>&1) &
    local pid=$!
    sleep "${OVIX_SHOT_WAIT:-15}"
    import -window root "$shot" || true
    kill "$pid" 2>/dev/null || true
    wineserver -w 2>/dev/null &
    sleep 1
    if [ -f "$shot" ]; then
        mkdir -p docs
        convert "$shot" -trim +repage docs/windows.png
        log "docs/windows.png written"
    fi
}

case "${1:-all}" in
    qt) step_qt ;;
    build) step_build ;;
    test) step_test ;;
    installer) step_installer ;;
    all) step_build && step_test && step_installer ;;
    *) echo "usage: $0 [qt|build|test|installer]" >&2; exit 2 ;;
esac
