#!/usr/bin/env bash
# Builds, unpacks and checks the Debian package of ovix-Skizze.
#
#   check_package.sh build OUT SOURCE         scripts/package.sh into OUT, unpack the .deb
#   check_package.sh contents OUT SOURCE      files, modes, library folder, RUNPATHs, hardening,
#                                             icons, control data and the version in each file
#   check_package.sh documents OUT SOURCE     licence, copyright file (DEP-5) and changelog
#   check_package.sh validate OUT SOURCE      desktop entry, metainfo, MIME type, man pages
#   check_package.sh lintian OUT SOURCE       lintian passes with no error and no warning
#   check_package.sh runs OUT SOURCE          the unpacked programs start and find the library
#   check_package.sh reproducible OUT SOURCE  a second build elsewhere gives the same bytes
#
# The names and folders come from the build through OVIX_PACKAGE, OVIX_VERSION,
# OVIX_RELEASE_DATE, OVIX_APP_ID, OVIX_MIME_ICON, OVIX_ICON_SIZES, OVIX_BINDIR,
# OVIX_PRIVATE_LIBDIR, OVIX_DATADIR, OVIX_MANDIR, OVIX_TAVRIK_VERSION and OVIX_TAVRIK_SOVERSION.
set -euo pipefail

mode=$1
out=$2
source_dir=$3
root=$out/root
control=$out/control
control_dir=$out/control-files

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            { echo "missing tool $tool (scripts/deps.sh installs it)" >&2; exit 1; }
    done
}
# Value of a field of the package's control file.
field() {
    sed -n "s/^$1: //p" "$control"
}

arch=$(dpkg --print-architecture)
deb_name=${OVIX_PACKAGE}_${OVIX_VERSION}_$arch.deb
deb=$out/dist/$deb_name
bin=$root/usr/$OVIX_BINDIR
lib=$root/usr/$OVIX_PRIVATE_LIBDIR
share=$root/usr/$OVIX_DATADIR
man1=$root/usr/$OVIX_MANDIR/man1
doc=$share/doc/$OVIX_PACKAGE
icons=$share/icons/hicolor
library=libtavrik32.so.$OVIX_TAVRIK_VERSION
soname=libtavrik32.so.$OVIX_TAVRIK_SOVERSION
sample=$share/$OVIX_PACKAGE/MUSTER.SKI
word_list=$share/$OVIX_PACKAGE/foerderwoerter.txt
desktop=$share/applications/$OVIX_APP_ID.desktop
metainfo=$share/metainfo/$OVIX_APP_ID.metainfo.xml
mime=$share/mime/packages/$OVIX_PACKAGE.xml
app_icon=$icons/scalable/apps/$OVIX_APP_ID.svg
mime_icon=$icons/scalable/mimetypes/$OVIX_MIME_ICON.svg

# Builds the package with scripts/package.sh into WORK and DIST below OUT.
package() {
    local work=$1 dist=$2
    need_tools dpkg-deb
    "$source_dir/scripts/package.sh" --work "$work" --dist "$dist"
    [ -f "$dist/$deb_name" ] || { echo "scripts/package.sh left no $dist/$deb_name" >&2; exit 1; }
}

build_package() {
    rm -rf "$out"
    mkdir -p "$out"
    package "$out/work" "$out/dist"
    dpkg-deb -x "$deb" "$root"
    dpkg-deb -f "$deb" >"$control"
    dpkg-deb -e "$deb" "$control_dir"
}

# Width and height of a PNG file, from its IHDR chunk.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

check_contents() {
    need_tools readelf od
    # Exactly these files, nothing left over from the build (tests, headers, link-time names).
    local expected actual size
    expected=$(
        printf '%s\n' \
            "$bin/ovix-ski" "$bin/ovix_skz" "$lib/$library" "$lib/$soname" "$sample" "$word_list" \
            "$desktop" "$metainfo" "$mime" "$app_icon" "$mime_icon" \
            "$man1/ovix-ski.1.gz" "$man1/ovix_skz.1.gz" \
            "$doc/changelog.gz" "$doc/copyright" "$share/lintian/overrides/$OVIX_PACKAGE"
        for size in $OVIX_ICON_SIZES; do
            printf '%s\n' "$icons/${size}x$size/apps/$OVIX_APP_ID.png" \
                "$icons/${size}x$size/mimetypes/$OVIX_MIME_ICON.png"
        done
    )
    expected=$(sort <<<"$expected")
    actual=$(find "$root" -type f -o -type l | sort)
    [ "$expected" = "$actual" ] ||
        fail "package files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$actual") || true)"

    # The library lives in the private folder only: nothing enters the system's library search,
    # and no maintainer script or trigger runs ldconfig for it.
    local public
    public=$(find "$root/usr/lib" -maxdepth 1 \( -type f -o -type l \))
    [ -z "$public" ] || fail "files in /usr/lib itself: $public"
    local script
    for script in preinst postinst prerm postrm triggers shlibs; do
        [ ! -e "$control_dir/$script" ] || fail "the package has a $script file"
    done

    local program dynamic runpath
    for program in ovix-ski ovix_skz; do
        [ -x "$bin/$program" ] || fail "$program is not executable"
        dynamic=$(readelf -d "$bin/$program")
        grep -q "(NEEDED).*\[$soname\]" <<<"$dynamic" || fail "$program does not load $soname"
        # One entry: the private folder seen from the program; no bare $ORIGIN, no build path.
        runpath=$(sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p' <<<"$dynamic")
        [ "$runpath" = "\$ORIGIN/../$OVIX_PRIVATE_LIBDIR" ] ||
            fail "$program has the RUNPATH '$runpath'"
        ! grep -q '(RPATH)' <<<"$dynamic" || fail "$program has an RPATH"
        check_hardening "$bin/$program"
    done
    dynamic=$(readelf -d "$lib/$library")
    ! grep -q '(RUNPATH)\|(RPATH)' <<<"$dynamic" || fail "$library has a library search path"
    grep -q "(SONAME).*\[$soname\]" <<<"$dynamic" || fail "$library does not carry the soname $soname"
    if [ ! -L "$lib/$soname" ] || [ "$(readlink "$lib/$soname")" != "$library" ]; then
        fail "$soname is not a link to $library"
    fi
    check_hardening "$lib/$library"

    # Opening the sample write-protects it: installed without write bits, that changes nothing.
    [ -s "$sample" ] || fail "the sample sketch is empty"
    [ "$(stat -c %a "$sample")" = 444 ] || fail "the sample sketch has mode $(stat -c %a "$sample")"

    # Icons: a PNG of each size beside the SVG, and a file-type icon of its own.
    for size in $OVIX_ICON_SIZES; do
        local png
        for png in "$icons/${size}x$size/apps/$OVIX_APP_ID.png" \
            "$icons/${size}x$size/mimetypes/$OVIX_MIME_ICON.png"; do
            [ -f "$png" ] || continue
            [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
                fail "$png is not a PNG file"
            [ "$(png_size "$png")" = "${size}x$size" ] ||
                fail "$png is $(png_size "$png") pixels, not ${size}x$size"
        done
    done
    ! cmp -s "$app_icon" "$mime_icon" || fail "the file-type icon is the program icon"
    ! cmp -s "$icons/48x48/apps/$OVIX_APP_ID.png" "$icons/48x48/mimetypes/$OVIX_MIME_ICON.png" ||
        fail "the file-type PNG is the program PNG"
    local svg
    for svg in "$app_icon" "$mime_icon"; do
        grep -q 'viewBox="0 0 48 48"' "$svg" || fail "$svg: viewBox is not 0 0 48 48"
    done

    # Control data: name, version, maintainer, and dependencies computed from the programs.
    [ "$(field Package)" = "$OVIX_PACKAGE" ] || fail "package name $(field Package)"
    [ "$(field Version)" = "$OVIX_VERSION" ] || fail "package version $(field Version)"
    local address='^[^<]+ <[^@>]+@[^>]+>$'
    [[ "$(field Maintainer)" =~ $address ]] || fail "maintainer $(field Maintainer)"
    [ -z "$(field Homepage)" ] || fail "a Homepage the project does not have: $(field Homepage)"
    local depends
    depends=$(field Depends)
    local dependency
    # libcups2 is opened by the program when it prints, so no shared-library scan finds it.
    for dependency in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 \
        qt6-qpa-plugins libcups2; do
        [[ ", $depends," == *", $dependency "* || ", $depends," == *", $dependency,"* ]] ||
            fail "Depends lacks $dependency: $depends"
    done
    [[ $depends != *tavrik* ]] || fail "Depends names the package's own library: $depends"
    # The spelling check's dictionary: the larger one, or the plain one.
    [[ ", $depends," == *", hunspell-de-de-frami | hunspell-de-de,"* ]] ||
        fail "Depends lacks the German dictionary: $depends"

    # The version in every file that names it.
    local page th
    for page in "$man1"/*.1.gz; do
        th=$(zcat "$page" | grep -m1 '^\.TH ')
        [[ $th == *"\"ovix-Skizze $OVIX_VERSION\""* ]] || fail "$page: $th"
    done
    local release
    release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n 1)
    [ "$release" = "<release version=\"$OVIX_VERSION\" date=\"$OVIX_RELEASE_DATE\"" ] ||
        fail "metainfo: newest release $release, package $OVIX_VERSION of $OVIX_RELEASE_DATE"

    # The files refer to one another by name.
    grep -qx 'Exec=ovix_skz %f' "$desktop" || fail "desktop entry: Exec is not 'ovix_skz %f'"
    grep -qx "Icon=$OVIX_APP_ID" "$desktop" || fail "desktop entry: Icon is not $OVIX_APP_ID"
    grep -qx 'MimeType=application/x-ovix-skizze;' "$desktop" ||
        fail "desktop entry: MimeType is not application/x-ovix-skizze"
    grep -qx 'Categories=Office;' "$desktop" || fail "desktop entry: Categories is not Office"
    local key
    for key in Name Comment; do
        grep -q "^$key=." "$desktop" || fail "desktop entry: no English $key"
        grep -q "^$key\[de\]=." "$desktop" || fail "desktop entry: no German $key"
    done
    grep -q "<id>$OVIX_APP_ID</id>" "$metainfo" || fail "metainfo: id is not $OVIX_APP_ID"
    grep -q "<launchable type=\"desktop-id\">$OVIX_APP_ID.desktop</launchable>" "$metainfo" ||
        fail "metainfo: does not launch $OVIX_APP_ID.desktop"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
        fail "metainfo: project_license is not GPL-3.0-or-later"
    grep -q '<developer_name>[^<]' "$metainfo" || fail "metainfo: no developer_name"
    grep -q '<mime-type type="application/x-ovix-skizze">' "$mime" || fail "MIME type not defined"
    grep -q '<glob pattern="\*.ski"/>' "$mime" || fail "MIME type: no glob *.ski"
    grep -q "<icon name=\"$OVIX_MIME_ICON\"/>" "$mime" || fail "MIME type: no icon $OVIX_MIME_ICON"
}

# Debian's hardening: stack protector, full RELRO (BIND_NOW); programs are PIE and call
# fortified functions. (The library calls memcpy and memset only with sizes unknown at compile
# time: nothing the compiler can fortify, although it is built with the same flags.)
check_hardening() {
    local file=$1 name dynamic
    name=$(basename "$file")
    dynamic=$(readelf -d "$file")
    grep -q ' __stack_chk_fail@' <<<"$(readelf --dyn-syms -W "$file")" ||
        fail "$name has no stack protector"
    grep -q 'GNU_RELRO' <<<"$(readelf -l -W "$file")" || fail "$name has no RELRO segment"
    grep -q '(FLAGS).*BIND_NOW' <<<"$dynamic" || fail "$name is not linked with BIND_NOW"
    [[ $name == lib* ]] && return
    grep -q '(FLAGS_1).*PIE' <<<"$dynamic" || fail "$name is not a position-independent executable"
    grep -q ' __[a-z0-9_]*_chk@' <<<"$(readelf --dyn-syms -W "$file")" ||
        fail "$name calls no fortified function"
}

check_documents() {
    # The licence's full text in the source, a licence line in the README.
    cmp -s "$source_dir/LICENSE" /usr/share/common-licenses/GPL-3 ||
        fail "LICENSE is not the text of the GNU GPL version 3"
    grep -q 'GPL-3.0-or-later' "$source_dir/README.md" || fail "README.md names no licence"

    # The copyright file: machine-readable, GPL-3+ for every file, and each stanza's patterns
    # name files the source holds.
    local copyright=$doc/copyright
    [ "$(head -n 1 "$copyright")" = \
        'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
        fail "copyright: not in the machine-readable format"
    grep -qx 'Upstream-Name: ovix-Skizze' "$copyright" || fail "copyright: no Upstream-Name"
    grep -A2 -x 'Files: \*' "$copyright" | grep -qx 'License: GPL-3+' ||
        fail "copyright: the files are not GPL-3+"
    grep -q 'Copyright: [0-9]\{4\}' "$copyright" || fail "copyright: no Copyright line"
    local license
    # Each licence named for files also stands as a paragraph of its own, with its text.
    for license in $(sed -n 's/^License: //p' "$copyright" | sort -u); do
        awk -v l="License: $license" '$0 == l { n++ } END { exit n < 2 }' "$copyright" ||
            fail "copyright: licence $license has no text of its own"
    done
    grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
        fail "copyright: does not point to /usr/share/common-licenses/GPL-3"
    local pattern
    while read -r pattern; do
        [ "$pattern" = '*' ] && continue
        # shellcheck disable=SC2086 # the pattern is a glob
        compgen -G "$source_dir/$pattern" >/dev/null || fail "copyright: $pattern names no file"
    done < <(sed -n 's/^Files: //p' "$copyright" | tr ' ' '\n')
    cmp -s "$copyright" "$source_dir/debian/copyright" ||
        fail "the installed copyright file is not debian/copyright"

    # The changelog: the newest entry is the package's version, dated on the release day.
    local changelog=$doc/changelog.gz
    local first
    first=$(zcat "$changelog" | head -n 1)
    [[ $first == "$OVIX_PACKAGE ($OVIX_VERSION) "*"; urgency="* ]] ||
        fail "changelog: first line '$first'"
    local date
    date=$(zcat "$changelog" | sed -n 's/^ -- [^<]*<[^>]*>  //p' | head -n 1)
    [ "$(date -d "$date" +%F 2>/dev/null)" = "$OVIX_RELEASE_DATE" ] ||
        fail "changelog: newest entry dated '$date', released $OVIX_RELEASE_DATE"
}

check_validate() {
    need_tools desktop-file-validate appstreamcli update-mime-database groff xmllint
    local output
    if ! output=$(desktop-file-validate "$desktop" 2>&1) ||
        [[ $output == *error* || $output == *warning* ]]; then
        fail "desktop-file-validate: $output"
    fi
    output=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) ||
        fail "appstreamcli validate: $output"

    # The MIME database built from the package's definition maps *.ski to the type and its icons.
    local db=$out/mime-database
    rm -rf "$db"
    mkdir -p "$db/mime/packages"
    cp "$mime" "$db/mime/packages/"
    if ! output=$(XDG_DATA_HOME=$db XDG_DATA_DIRS=/usr/share update-mime-database "$db/mime" 2>&1) ||
        [ -n "$output" ]; then
        fail "update-mime-database: $output"
    fi
    grep -qx 'application/x-ovix-skizze' "$db/mime/types" || fail "MIME database: no type"
    grep -q ':application/x-ovix-skizze:\*\.ski$' "$db/mime/globs2" ||
        fail "MIME database: *.ski is not application/x-ovix-skizze"
    grep -qx "application/x-ovix-skizze:$OVIX_MIME_ICON" "$db/mime/icons" ||
        fail "MIME database: no icon $OVIX_MIME_ICON"

    local svg
    for svg in "$app_icon" "$mime_icon"; do
        output=$(xmllint --noout "$svg" 2>&1) || fail "$svg is not well-formed: $output"
    done

    local page name source title
    for page in "$man1"/*.1.gz; do
        name=$(basename "$page" .1.gz)
        source=$(zcat "$page") || { fail "$page is not a gzip file"; continue; }
        title=$(sed -n 's/^\.TH \([^ ]*\) \([^ ]*\) .*/\1(\2)/p' <<<"$source")
        title=${title//\\/}
        [ "${title,,}" = "$name(1)" ] || fail "$page: .TH names $title, not $name(1)"
        if ! output=$(groff -man -Tutf8 -ww -z <<<"$source" 2>&1) || [ -n "$output" ]; then
            fail "man page $name: $output"
        fi
    done
}

# lintian with Debian's profile: no error and no warning (informational tags are shown). The
# one overridden tag (the sample's mode, debian/ovix-skizze.lintian-overrides) is listed by a
# second run; any other overridden tag fails. (With --show-overrides lintian counts the
# overridden tags towards --fail-on, hence two runs.)
check_lintian() {
    need_tools lintian
    local output status=0
    output=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
    echo "$output"
    [ "$status" -eq 0 ] || fail "lintian exits $status"
    ! grep -q '^[EW]: ' <<<"$output" || fail "lintian reports errors or warnings"
    local overridden
    overridden=$(lintian --show-overrides "$deb" 2>&1 | sed -n 's/^O: [^:]*: //p' || true)
    echo "overridden: $overridden"
    [ "$overridden" = "non-standard-file-perm 0444 != 0644 [usr/share/$OVIX_PACKAGE/MUSTER.SKI]" ] ||
        fail "overridden lintian tags: $overridden"
}

check_runs() {
    need_tools ldd
    unset LD_LIBRARY_PATH
    local program resolved
    for program in ovix-ski ovix_skz; do
        resolved=$(ldd "$bin/$program")
        [[ $resolved != *"not found"* ]] ||
            fail "$program: $(grep "not found" <<<"$resolved" | tr -s '[:space:]' ' ')"
        local path
        path=$(sed -n "s/^[[:space:]]*$soname => \(.*\) (0x.*/\1/p" <<<"$resolved")
        if [ -z "$path" ] || [ "$(realpath "$path")" != "$(realpath "$lib/$library")" ]; then
            fail "$program loads $soname from '$path', not from the package"
        fi
    done

    local output
    output=$("$bin/ovix-ski" --help 2>&1) || fail "ovix-ski --help exits $?: $output"
    [[ $output == *Usage:*ovix-ski* ]] || fail "ovix-ski --help prints: $output"
    output=$("$bin/ovix-ski" --version 2>&1) || fail "ovix-ski --version exits $?: $output"
    [ "$output" = "ovix-ski $OVIX_VERSION" ] || fail "ovix-ski --version prints: $output"
    output=$("$bin/ovix-ski" verify "$sample" 2>&1) ||
        fail "the installed sample does not verify: $output"
}

# A second build in another folder, at another time: the same bytes. On a difference the files
# that differ are named.
check_reproducible() {
    local again=$out/again
    rm -rf "$again"
    mkdir -p "$again"
    package "$again/work-elsewhere" "$again/dist"
    local name
    for name in "$deb_name" "${OVIX_PACKAGE}-dbgsym_${OVIX_VERSION}_$arch.deb"; do
        [ -f "$out/dist/$name" ] || { fail "the first build has no $name"; continue; }
        cmp -s "$out/dist/$name" "$again/dist/$name" && continue
        fail "two builds of $name differ"
        mkdir -p "$again/root-$name"
        dpkg-deb -x "$again/dist/$name" "$again/root-$name"
        local first_root=$root
        if [ "$name" != "$deb_name" ]; then
            first_root=$again/first-root-$name
            mkdir -p "$first_root"
            dpkg-deb -x "$out/dist/$name" "$first_root"
        fi
        diff -rq "$first_root" "$again/root-$name" >&2 || true
        diff <(dpkg-deb -c "$out/dist/$name") <(dpkg-deb -c "$again/dist/$name") >&2 || true
    done
}

case $mode in
build) build_package ;;
contents) check_contents ;;
documents) check_documents ;;
validate) check_validate ;;
lintian) check_lintian ;;
runs) check_runs ;;
reproducible) check_reproducible ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package $mode: all checks passed"
