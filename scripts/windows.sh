#!/usr/bin/env bash
# The Windows build, made on Debian with the MinGW-w64 cross compiler and tested under Wine.
#
#   scripts/windows.sh qt         Qt for Windows from Debian's qt6-base source, built once into
#                                 the cache folder (~/.cache/ovix-skizze/qt-mingw-6.4.2)
#   scripts/windows.sh build      the project into build-win/ (cmake/mingw-w64.cmake)
#   scripts/windows.sh test       every test of build-win/ under Wine, the window's screenshot;
#                                 arguments after "test" go to ctest (-R SkizzeTest: only those)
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
hunspell_src=$cache/hunspell-src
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

# Downloads the Debian source package $1 at version $2 and unpacks it into $3, with an apt
# configuration of its own: the system's Debian entries as deb-src, lists in the cache, the
# system's sources left alone.
fetch_source() {
    local package=$1 version=$2 dir=$3 apt=$cache/apt
    if [ ! -d "$apt/lists" ] || [ -z "$(find "$apt/lists" -maxdepth 1 -name '*Sources*' -mmin -1440)" ]; then
        rm -rf "$apt"
        mkdir -p "$apt/sources.list.d" "$apt/lists/partial"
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
        apt-get "${apt_opts[@]}" update -q
    fi
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" source --download-only "$package=$version")
    (cd "$dir" && dpkg-source --no-check -x "$package"_*.dsc "$package")
}
# (as root, apt would warn that its sandbox user cannot write the cache folder)
apt_opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$cache/apt/sources.list.d"
          -o "Dir::State::Lists=$cache/apt/lists" -o APT::Sandbox::User=root)

# The source of the very Qt installed on the host, whose tools (moc, rcc, uic) the build uses,
# in $1/qtbase.
fetch_qt_source() {
    local dir=$1 version
    version=$(dpkg-query -W -f='${source:Version}' libqt6core6)
    case $version in "$qt_version"*) ;; *) echo "host Qt is $version, not $qt_version" >&2; exit 1 ;; esac
    fetch_source qt6-base "$version" "$dir"
    mv "$dir/qt6-base" "$dir/qtbase"
    without_wintab "$dir/qtbase/src/plugins/platforms/windows"
}

# Debian's source has no wintab.h (not free software), which the Windows platform plugin
# includes for graphics tablets (the Wintab API). The plugin is built without that support, which
# the program has no use for; QtGui keeps its tablet events.
without_wintab() {
    local plugin=$1 f
    for f in qwindowscontext.cpp qwindowspointerhandler.cpp qwindowspointerhandler.h; do
        sed -i 's/^#\(\s*\)if QT_CONFIG(tabletevent)$/#\1if QT_CONFIG(tabletevent) \&\& __has_include(<wintab.h>)/' \
            "$plugin/$f"
    done
    for f in qwindowstabletsupport.cpp qwindowstabletsupport.h; do
        grep -q '^#if __has_include(<wintab.h>)$' "$plugin/$f" && continue
        { echo '#if __has_include(<wintab.h>)'; cat "$plugin/$f"; echo '#endif'; } >"$plugin/$f.new"
        mv "$plugin/$f.new" "$plugin/$f"
    done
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
        # Only what the project uses: no OpenGL, SQL, D-Bus or Vulkan, no Qt Concurrent or Qt
        # Xml, no JPEG or GIF. (Without Direct2D, Qt 6.4's print support does not link.)
        (cd "$work/build" && "$work/src/qtbase/configure" -release -prefix "$qt_prefix" \
            -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
            -qt-host-path /usr -nomake examples -nomake tests \
            -no-opengl -no-dbus -no-feature-sql -no-feature-vulkan \
            -no-feature-concurrent -no-feature-xml -no-feature-jpeg -no-feature-gif \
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

# --- Hunspell ------------------------------------------------------------------------------

# The spelling check's library for Windows: Debian's source of the very Hunspell installed on the
# host, kept in the cache folder; the project builds it as a static library of its own
# (cmake/OvixWindows.cmake). The dictionary is the host's (hunspell-de-de-frami).
step_hunspell() {
    if [ -f "$hunspell_src/.complete" ]; then
        return
    fi
    step_deps
    local version
    version=$(dpkg-query -W -f='${source:Version}' libhunspell-dev)
    log "Hunspell $version for Windows: source into $hunspell_src"
    rm -rf "$hunspell_src" "$hunspell_src.work"
    fetch_source hunspell "$version" "$hunspell_src.work"
    mv "$hunspell_src.work/hunspell" "$hunspell_src"
    rm -rf "$hunspell_src.work"
    # Built with MinGW, Hunspell opens its files by their 8-bit names; the wide-character open
    # that takes any folder name (a user's name with an umlaut) is there for Microsoft's
    # compiler only, and serves MinGW just as well.
    sed -i 's/^#if defined(_WIN32) && defined(_MSC_VER)$/#if defined(_WIN32)/' \
        "$hunspell_src/src/hunspell/csutil.cxx"
    grep -q '^#if defined(_WIN32)$' "$hunspell_src/src/hunspell/csutil.cxx" \
        || fail "Hunspell's source has changed: no wide-character open in csutil.cxx"
    touch "$hunspell_src/.complete"
}

# --- the project -----------------------------------------------------------------------------

step_build() {
    step_qt
    step_hunspell
    step_deps
    # Qt's German texts for its buttons and dialogs: Debian builds them apart from qtbase
    # (qt6-translations-l10n), so the Windows Qt gets them from there, where the program and
    # its tests in build-win look for them.
    mkdir -p "$qt_prefix/translations"
    cp -u /usr/share/qt6/translations/qtbase_de.qm "$qt_prefix/translations/"
    local t0
    t0=$(now)
    log "build-win: configure and build ($jobs jobs)"
    mkdir -p "$build"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" -DOVIX_QT_WINDOWS="$qt_prefix" \
        -DOVIX_HUNSPELL_SOURCE="$hunspell_src" \
        >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
    cmake --build "$build" --parallel "$jobs"
    log "build-win: done in $(($(now) - t0)) s"
}

# --- Wine -----------------------------------------------------------------------------------

# A new Wine prefix for this run, its wineserver kept running until the script ends, and an X
# server (Xvfb) for the programs that show windows.
wine_start() {
    german_locale
    # One prefix a step (tests, installer): they may run side by side.
    export WINEPREFIX=$build/wine-$1 WINEDEBUG=-all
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
    wineboot -i >"$WINEPREFIX.log" 2>&1
    # The server that wineboot started ends a few seconds after it; then one that stays.
    wineserver -w
    wineserver -p
    # The first program to start also starts Wine's desktop process, which takes a while: not in
    # the time of a test.
    local t1
    t1=$(now)
    timeout 300 wine cmd /c ver >/dev/null 2>&1 || true
    log "first start in the prefix: $(($(now) - t1)) s"
    log "Wine prefix $WINEPREFIX ready in $(($(now) - t0)) s (display $DISPLAY)"
}

# Wine takes the Windows user's locale and its file names' character set from the Unix locale
# (build-win/wine-run asks for de_DE.UTF-8). Where the system has no such locale, one of the
# script's own in the cache folder: without it, Wine would fall back to ASCII, and no file name
# with an umlaut could be made.
german_locale() {
    if locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
        return
    fi
    local dir=$cache/locale
    if [ ! -f "$dir/de_DE.UTF-8/LC_CTYPE" ]; then
        mkdir -p "$dir"
        localedef -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" || fail "localedef de_DE.UTF-8"
    fi
    export LOCPATH=$dir
}

wine_stop() {
    wineserver -k 2>/dev/null || true
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
        unset DISPLAY
    fi
}

# --- tests ----------------------------------------------------------------------------------

step_test() {
    [ -f "$build/build.ninja" ] || step_build
    cmake --build "$build" --parallel "$jobs" >/dev/null
    wine_start test
    local t0 rc
    t0=$(now)
    log "tests under Wine"
    # One test at a time: the tests share the prefix's registry, where Qt keeps the settings.
    # A test that fails runs once more (Wine has been seen to crash a test program as it ends,
    # after all its tests passed); the log shows both runs.
    set +e
    (cd "$build" && ctest --output-on-failure -j 1 -LE package --timeout 600 \
        --repeat until-pass:2 "$@") 2>&1 \
        | tee "$build/ctest.log"
    rc=${PIPESTATUS[0]}
    set -e
    skipped_list >"$build/skipped.txt"
    log "tests under Wine: done in $(($(now) - t0)) s; skipped on Windows (build-win/skipped.txt):"
    cat "$build/skipped.txt"
    # (not for a chosen part of the tests)
    [ $# -gt 0 ] || screenshot
    wine_stop
    return "$rc"
}

# Every test or test function skipped in the last run, with its reason (from ctest's log of
# all output: gtest's "Skipped" and QtTest's "SKIP").
skipped_list() {
    awk '
        /^[0-9]+\/[0-9]+ Testing: / { test = substr($0, index($0, "Testing: ") + 9) }
        /^SKIP   : / { sub(/^SKIP   : /, ""); print test ": " $0; getline; next }
        /: Skipped$/ { getline reason; print test ": " reason }
    ' "$build/Testing/Temporary/LastTest.log" | sort -u
}

# The window under Wine, with Windows' own platform plugin on the X server, as docs/windows.png.
# Its text drawn through DirectWrite: Qt's default GDI engine gets line heights from Wine that put
# the text of one-line fields out of sight (Windows itself does not).
screenshot() {
    log "screenshot of the window under Wine"
    local shot=$build/windows.png
    rm -f "$shot"
    (cd "$build/bin" && QT_QPA_PLATFORM=windows:fontengine=directwrite \
        "$build/wine-run" ovix_skz.exe MUSTER.SKI \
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

# --- installer and portable archive ---------------------------------------------------------

# What the program needs at run time beside its own files (there is no windeployqt for a cross
# build): the Qt libraries it links, the platform and style plugins, Qt's German texts for the
# standard buttons and dialogs, and the MinGW runtime. The installer check below fails when a
# program or library imports a DLL that is neither here nor part of Windows.
qt_dlls=(Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Network)
qt_plugins=(platforms/qwindows styles/qwindowsvistastyle)
mingw_dlls=(libstdc++-6 libgcc_s_seh-1 libwinpthread-1)

project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"
}

# Lays the files out as installed in $1, with the list files.nsh for the installer.
stage() {
    local dir=$1 f
    rm -rf "$dir"
    mkdir -p "$dir/plugins" "$dir/translations"
    cp "$build/bin/ovix_skz.exe" "$build/bin/ovix-ski.exe" "$build/bin/tavrik32.dll" \
        "$build/bin/MUSTER.SKI" "$build/bin/foerderwoerter.txt" "$dir/"
    for f in "${qt_dlls[@]}"; do cp "$qt_prefix/bin/$f.dll" "$dir/"; done
    for f in "${qt_plugins[@]}"; do
        mkdir -p "$dir/plugins/$(dirname "$f")"
        cp "$qt_prefix/plugins/$f.dll" "$dir/plugins/$f.dll"
    done
    cp "$qt_prefix/translations/qtbase_de.qm" "$dir/translations/"
    for f in "${mingw_dlls[@]}"; do
        if [ -f "$mingw_gcc_dir/$f.dll" ]; then cp "$mingw_gcc_dir/$f.dll" "$dir/"
        else cp "$mingw_lib_dir/$f.dll" "$dir/"; fi
    done
    x86_64-w64-mingw32-strip "$dir"/*.exe "$dir"/*.dll
    cp data/windows/qt.conf "$dir/"
    # The German dictionary of the spelling check (Debian's larger one, frami, which knows far
    # more compounds of technical German), where the program looks beside itself.
    mkdir -p "$dir/hunspell"
    cp "$build"/bin/hunspell/de_DE.aff "$build"/bin/hunspell/de_DE.dic "$dir/hunspell/"
    # The licences of what the package brings besides the program (Debian's copyright files
    # of the very sources it was built from), with Windows line ends.
    mkdir -p "$dir/licenses"
    local package
    for package in libqt6core6 libhunspell-1.7-0 hunspell-de-de-frami gcc-mingw-w64-x86-64-posix-runtime \
        mingw-w64-common; do
        sed 's/$/\r/' "/usr/share/doc/$package/copyright" >"$dir/licenses/$package.txt"
    done
    # The sample as the package has it: read-only (the window opens it so anyway).
    chmod a-w "$dir/MUSTER.SKI"
    sed 's/$/\r/' LICENSE >"$dir/LICENSE.txt"
    # The icons of the program and of its file type, drawn by the build in every size.
    convert "$build"/icons/{16x16,24x24,32x32,48x48,64x64,256x256}/de.zelwerk.OvixSkizze.png \
        "$dir/ovix-skizze.ico"
    convert "$build"/icons/{16x16,24x24,32x32,48x48,64x64,256x256}/application-x-ovix-skizze.png \
        "$dir/ovix-skizze-datei.ico"

    file_list "$dir"
}

# files.nsh in $1: File lines for the installer, Delete and RMDir lines for the uninstaller.
file_list() {
    local dir=$1
    (
        cd "$dir"
        echo "; Generated by scripts/windows.sh: the installed files."
        echo '!ifdef OVIX_INSTALL'
        find . -type d | sort | while read -r d; do
            local files
            files=$(find "$d" -maxdepth 1 -type f ! -name 'files.nsh*' | sort)
            [ -n "$files" ] || continue
            printf '  SetOutPath "$INSTDIR%s"\n' "$(win "${d#.}")"
            while read -r f; do printf '  File "%s"\n' "$dir/${f#./}"; done <<<"$files"
        done
        printf '  SetOutPath "$INSTDIR"\n!endif\n!ifdef OVIX_UNINSTALL\n'
        find . -type f ! -name 'files.nsh*' | sort | while read -r f; do
            printf '  Delete "$INSTDIR%s"\n' "$(win "${f#.}")"
        done
        find . -mindepth 1 -type d | sort -r | while read -r d; do
            printf '  RMDir "$INSTDIR%s"\n' "$(win "${d#.}")"
        done
        echo '!endif'
    ) >"$dir/files.nsh.new"
    mv "$dir/files.nsh.new" "$dir/files.nsh"
}

win() { printf '%s' "$1" | tr / '\\'; }

# Every DLL that a file in $1 imports is in $1 or one of Windows' own (in the Wine prefix).
check_imports() {
    local dir=$1 sys=$WINEPREFIX/drive_c/windows/system32 missing=0 f dll
    while read -r dll; do
        # API sets (api-ms-win-*, ext-ms-*) are names that the loader maps, not files.
        case ${dll,,} in api-ms-win-* | ext-ms-*) continue ;; esac
        if ! find "$dir" -maxdepth 1 -iname "$dll" | grep -q . &&
            ! find "$sys" -maxdepth 1 -iname "$dll" | grep -q .; then
            echo "missing DLL: $dll" >&2
            missing=1
        fi
    done < <(find "$dir" -iname '*.exe' -o -iname '*.dll' | while read -r f; do
                 x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'
             done | sort -u)
    return "$missing"
}

step_installer() {
    [ -f "$build/build.ninja" ] || step_build
    cmake --build "$build" --parallel "$jobs" >/dev/null
    step_deps
    local t0 version name stage_dir setup zip
    t0=$(now)
    version=$(project_version)
    name=ovix-skizze-$version
    stage_dir=$build/stage/$name
    setup=$src/dist/ovix-skizze-setup-$version.exe
    zip=$src/dist/$name-win64.zip
    mkdir -p dist
    log "installer $setup"
    stage "$stage_dir"
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage_dir" -DOUTFILE="$setup" \
        data/windows/ovix-skizze.nsi
    # The portable archive: the same files, started from wherever it is unpacked.
    rm -f "$zip"
    (cd "$build/stage" && zip -qr -X "$zip" "$name" -x "$name/files.nsh")
    log "portable archive $zip"
    log "installer and archive: done in $(($(now) - t0)) s"
    installer_test "$setup" "$stage_dir"
}

# Installs, starts, opens a sketch by its file type, and uninstalls under Wine: per user, then
# for all users.
installer_test() {
    local setup=$1 stage_dir=$2 t0
    t0=$(now)
    wine_start installer
    check_imports "$stage_dir"
    local scope
    for scope in user all; do
        installer_round "$setup" "$scope"
    done
    wine_stop
    log "installer under Wine: install, open, uninstall passed in $(($(now) - t0)) s"
}

installer_round() {
    local setup=$1 scope=$2 flag="" root=HKCU dir key
    local drive_c=$WINEPREFIX/drive_c
    if [ "$scope" = all ]; then
        flag=/ALLUSERS root=HKLM
        dir="$drive_c/Program Files/ovix-Skizze"
    else
        dir="$drive_c/users/$(id -un)/AppData/Local/Programs/ovix-Skizze"
    fi
    log "install ($scope)"
    wine "$setup" /S $flag
    [ -f "$dir/ovix_skz.exe" ] || fail "not installed into $dir"
    [ -f "$dir/uninstall.exe" ] || fail "no uninstaller in $dir"
    wine reg query "$root\\Software\\Classes\\.ski" | grep -q Zelwerk.OvixSkizze.Sketch \
        || fail "the file type .ski is not registered in $root"
    find "$drive_c" -name 'ovix-Skizze.lnk' | grep -q . || fail "no start-menu entry"

    # The installed tool runs, and the sample sketch passes its check (its number of variables).
    wine "$dir/ovix-ski.exe" verify "$(winepath -w "$dir/MUSTER.SKI")" | grep -qx '[0-9][0-9]*' \
        || fail "ovix-ski.exe verify MUSTER.SKI"

    # A sketch opened by its type: the window comes up with the file's name in its title. For
    # all users through the shell (wine start); Wine's shell does not read the user's own file
    # types (HKCU), so there the command registered for the type is run as Windows would.
    local sketch=$build/stage/Antrag-$scope.ski
    cp "$dir/MUSTER.SKI" "$sketch"
    chmod u+w "$sketch"
    if [ "$scope" = all ]; then
        wine start /unix "$sketch" &
    else
        local command program
        command=$(wine reg query \
            "$root\\Software\\Classes\\Zelwerk.OvixSkizze.Sketch\\shell\\open\\command" \
            | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
        program=$(printf '%s' "$command" | sed -n 's/^"\([^"]*\)" "%1"$/\1/p')
        [ -n "$program" ] || fail "the command of the file type is not '\"PROGRAM\" \"%1\"': $command"
        wine "$program" "$(winepath -w "$sketch")" &
    fi
    # At the first start the greeting comes before the sketch: the window (titled with the sketch
    # once it is open, or "ovix-Skizze" before) is what shows the program came up.
    local seen=0
    for _ in $(seq 60); do
        if xwininfo -root -tree 2>/dev/null | grep -q "Antrag-$scope\|\"ovix-Skizze"; then
            seen=1
            break
        fi
        sleep 1
    done
    sleep 3
    import -window root "$build/installed-window-$scope.png" 2>/dev/null || true
    [ "$seen" = 1 ] || fail "the program did not come up for Antrag-$scope.ski"
    wine taskkill /f /im ovix_skz.exe >/dev/null 2>&1 || true
    sleep 2

    log "uninstall ($scope)"
    wine "$dir/uninstall.exe" /S
    # The uninstaller goes on in a copy of itself in the temporary folder.
    for _ in $(seq 60); do [ -e "$dir" ] || break; sleep 1; done
    [ ! -e "$dir" ] || fail "left behind: $(find "$dir")"
    ! wine reg query "$root\\Software\\Classes\\.ski" >/dev/null 2>&1 \
        || fail "the file type .ski is still registered in $root"
    ! wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ovix-Skizze" \
        >/dev/null 2>&1 || fail "the uninstall entry is still there"
    ! find "$drive_c" -name 'ovix-Skizze.lnk' | grep -q . || fail "the start-menu entry is still there"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case "${1:-all}" in
    qt) step_qt ;;
    build) step_build ;;
    test) shift; step_test "$@" ;;
    installer) step_installer ;;
    all) step_build && step_test && step_installer ;;
    *) echo "usage: $0 [qt|build|test|installer]" >&2; exit 2 ;;
esac
