#!/usr/bin/env bash
# Builds, unpacks and checks the Debian package of ovix-Skizze.
#
#   check_package.sh build OUT CMAKE CPACK BUILD_DIR   build the package into OUT, unpack it
#   check_package.sh contents OUT                      the files, library links and control data
#   check_package.sh validate OUT                      desktop entry, metainfo, MIME type, man pages
#   check_package.sh runs OUT                          the unpacked programs start and find the library
#
# The names and folders come from the build through OVIX_PACKAGE, OVIX_VERSION, OVIX_APP_ID,
# OVIX_PREFIX, OVIX_BINDIR, OVIX_LIBDIR, OVIX_DATADIR, OVIX_MANDIR, OVIX_TAVRIK_VERSION and
# OVIX_TAVRIK_SOVERSION.
set -euo pipefail

mode=$1
out=$2
root=$out/root
control=$out/control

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

prefix=${OVIX_PREFIX#/}
bin=$root/$prefix/$OVIX_BINDIR
lib=$root/$prefix/$OVIX_LIBDIR
share=$root/$prefix/$OVIX_DATADIR
man1=$root/$prefix/$OVIX_MANDIR/man1
library=libtavrik32.so.$OVIX_TAVRIK_VERSION
soname=libtavrik32.so.$OVIX_TAVRIK_SOVERSION
desktop=$share/applications/$OVIX_APP_ID.desktop
metainfo=$share/metainfo/$OVIX_APP_ID.metainfo.xml
mime=$share/mime/packages/$OVIX_PACKAGE.xml
app_icon=$share/icons/hicolor/scalable/apps/$OVIX_APP_ID.svg
mime_icon=$share/icons/hicolor/scalable/mimetypes/application-x-ovix-skizze.svg

build_package() {
    local cmake=$1 cpack=$2 build=$3
    need_tools dpkg-deb dpkg-shlibdeps
    "$cmake" --build "$build" --target ovix_skz ovix-ski tavrik32 muster_ski ovix_man_pages
    rm -rf "$out"
    mkdir -p "$out"
    (cd "$build" && "$cpack" -G DEB -B "$out")
    local deb
    deb=$out/${OVIX_PACKAGE}_${OVIX_VERSION}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || { echo "CPack wrote no $deb" >&2; exit 1; }
    dpkg-deb -x "$deb" "$root"
    dpkg-deb -f "$deb" >"$control"
}

check_contents() {
    need_tools readelf
    # Exactly these files, nothing left over from the build (tests, headers, link-time names).
    local expected actual
    expected=$(printf '%s\n' \
        "$bin/ovix-ski" "$bin/ovix_skz" "$lib/$library" "$lib/$soname" \
        "$share/$OVIX_PACKAGE/MUSTER.SKI" "$desktop" "$metainfo" "$mime" "$app_icon" \
        "$mime_icon" "$man1/ovix-ski.1.gz" "$man1/ovix_skz.1.gz" | sort)
    actual=$(find "$root" -type f -o -type l | sort)
    [ "$expected" = "$actual" ] ||
        fail "package files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$actual") || true)"

    local program
    for program in ovix-ski ovix_skz; do
        [ -x "$bin/$program" ] || fail "$program is not executable"
        local dynamic
        dynamic=$(readelf -d "$bin/$program")
        grep -q "(NEEDED).*\[$soname\]" <<<"$dynamic" || fail "$program does not load $soname"
        # Only paths relative to the program: nothing points into the build folder.
        local runpath
        runpath=$(sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p' <<<"$dynamic")
        [ -n "$runpath" ] || fail "$program has no RUNPATH"
        local entry
        for entry in ${runpath//:/ }; do
            case $entry in
            "\$ORIGIN"*) ;;
            *) fail "$program has the RUNPATH entry $entry" ;;
            esac
        done
    done

    if [ ! -L "$lib/$soname" ] || [ "$(readlink "$lib/$soname")" != "$library" ]; then
        fail "$soname is not a link to $library"
    fi
    grep -q "(SONAME).*\[$soname\]" <<<"$(readelf -d "$lib/$library")" ||
        fail "$library does not carry the soname $soname"

    local sample=$share/$OVIX_PACKAGE/MUSTER.SKI
    [ -s "$sample" ] || fail "the sample sketch is empty"
    [ "$(stat -c %a "$sample")" = 644 ] || fail "the sample sketch has mode $(stat -c %a "$sample")"

    # Control data: name, version, maintainer, and dependencies computed from the programs.
    [ "$(field Package)" = "$OVIX_PACKAGE" ] || fail "package name $(field Package)"
    [ "$(field Version)" = "$OVIX_VERSION" ] || fail "package version $(field Version)"
    local address='^[^<]+ <[^@>]+@[^>]+>$'
    [[ "$(field Maintainer)" =~ $address ]] || fail "maintainer $(field Maintainer)"
    local depends
    depends=$(field Depends)
    local dependency
    for dependency in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 \
        qt6-qpa-plugins; do
        [[ ", $depends," == *", $dependency "* || ", $depends," == *", $dependency,"* ]] ||
            fail "Depends lacks $dependency: $depends"
    done
    [[ $depends != *tavrik* ]] || fail "Depends names the package's own library: $depends"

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
    # The newest release stands first and is the packaged version.
    local release
    release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    [ "$release" = "$OVIX_VERSION" ] || fail "metainfo: newest release $release, package $OVIX_VERSION"
    grep -q '<mime-type type="application/x-ovix-skizze">' "$mime" || fail "MIME type not defined"
    grep -q '<glob pattern="\*.ski"/>' "$mime" || fail "MIME type: no glob *.ski"
    cmp -s "$app_icon" "$mime_icon" || fail "the program and file icons differ"
    grep -q 'viewBox="0 0 48 48"' "$app_icon" || fail "icon: viewBox is not 0 0 48 48"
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
    grep -qx 'application/x-ovix-skizze:application-x-ovix-skizze' "$db/mime/icons" ||
        fail "MIME database: no icon application-x-ovix-skizze"

    output=$(xmllint --noout "$app_icon" 2>&1) || fail "icon is not well-formed: $output"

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
    output=$("$bin/ovix-ski" verify "$share/$OVIX_PACKAGE/MUSTER.SKI" 2>&1) ||
        fail "the installed sample does not verify: $output"
}

case $mode in
build) build_package "$3" "$4" "$5" ;;
contents) check_contents ;;
validate) check_validate ;;
runs) check_runs ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package $mode: all checks passed"
