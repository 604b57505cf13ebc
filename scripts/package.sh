#!/usr/bin/env bash
# Builds the Debian package ovix-skizze from debian/ with dpkg-buildpackage and leaves it in
# dist/: ovix-skizze_VERSION_ARCH.deb and its debug symbols (ovix-skizze-dbgsym_...).
#
#   scripts/package.sh [--work DIR] [--dist DIR]
#
# The source (git's files with their uncommitted changes) is first copied to
# WORK/ovix-skizze-VERSION (default build-deb/), so the build leaves the working tree alone
# and dpkg-buildpackage writes its results into WORK, not beside the repository; the copy is
# removed after a successful build.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
work=build-deb
dist=dist
while [ $# -gt 0 ]; do
    case $1 in
    --work) work=$2; shift 2 ;;
    --dist) dist=$2; shift 2 ;;
    *) echo "usage: scripts/package.sh [--work DIR] [--dist DIR]" >&2; exit 2 ;;
    esac
done

scripts/deps.sh
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
copy=$work/ovix-skizze-$version

rm -rf "$work"
mkdir -p "$copy" "$dist"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked files that still exist and new files git does not ignore.
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && while IFS= read -r -d '' file; do
            [ -e "$file" ] && printf '%s\0' "$file"
        done) |
        tar -C "$source_dir" --null --no-recursion -T - -cf - | tar -C "$copy" -xf -
else
    tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' \
        --exclude=./dist -cf - . | tar -C "$copy" -xf -
fi

(cd "$copy" && nice dpkg-buildpackage -b -us -uc -J"$(nproc)")

rm -f "$dist"/ovix-skizze_*.deb "$dist"/ovix-skizze-dbgsym_*.deb
cp "$work/ovix-skizze_${version}_$arch.deb" "$dist/"
dbgsym=$work/ovix-skizze-dbgsym_${version}_$arch.deb
if [ -f "$dbgsym" ]; then # not with DEB_BUILD_OPTIONS=noautodbgsym
    cp "$dbgsym" "$dist/"
fi
# The built copy is no longer needed (on a failure it stays for a look).
rm -rf "$copy"
echo "$dist/ovix-skizze_${version}_$arch.deb"
