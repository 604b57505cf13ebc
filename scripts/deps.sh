#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# `scripts/deps.sh windows` installs instead what the Windows cross build, its tests under Wine
# and its installer need (scripts/windows.sh).
set -euo pipefail

if [ "${1:-}" = windows ]; then
    # the MinGW-w64 cross compiler (with POSIX threads, which Qt needs), the Qt it builds from
    # Debian's source (apt-get source, dpkg-source), Wine with an X server for the tests, NSIS
    # for the installer and zip for the portable archive
    packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
              dpkg-dev perl wine64 wine xvfb xauth x11-utils nsis zip unzip imagemagick
              # the icons the build draws (also for the Windows icons) and Qt's German texts
              librsvg2-bin qt6-translations-l10n
              # googletest built from source for the target, the JSON library's headers, the
              # version of Hunspell whose source the script fetches, and the German dictionary
              # (the larger frami one, which replaces hunspell-de-de)
              googletest nlohmann-json3-dev libhunspell-dev hunspell-de-de-frami
              # the German locale Wine takes its file names' character set from (localedef)
              locales)
else
    packages=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev
              poppler-utils zbar-tools fonts-liberation2 qt6-translations-l10n
              # the JSON import and export of ovix-ski
              nlohmann-json3-dev
              # the spelling check of the free-text fields and its German dictionary: the larger
              # frami one, which knows far more compounds of technical German (it replaces
              # hunspell-de-de)
              libhunspell-dev hunspell-de-de-frami
              # the start-up benchmark (bench/app/startup.sh)
              hyperfine
              # the print system: libcups for asking it about printers and jobs, and a CUPS
              # server with a PDF printer that the printing tests start privately
              libcups2-dev cups cups-client printer-driver-cups-pdf
              # the program and file-type icons drawn as PNG from their SVG
              librsvg2-bin
              # the Debian package: building it (dpkg-buildpackage, dh), checking it (lintian)
              # and its desktop files and man pages
              dpkg-dev debhelper fakeroot lintian desktop-file-utils appstream shared-mime-info
              groff-base libxml2-utils
              # the accessibility test: an X server, a session bus, the AT-SPI bus and its
              # Python binding, and xdotool to give the window the focus
              xvfb xauth dbus at-spi2-core python3-pyatspi xdotool)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
