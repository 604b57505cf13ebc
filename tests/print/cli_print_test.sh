#!/usr/bin/env bash
# ovix-ski print and testpage: a sketch imported from JSON prints three A4 pages whose
# barcodes decode; bad arguments and unwritable outputs fail without leaving a file.
set -u
tool="$1"
fixture="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" import "$fixture" "$work/fixture.ski" || fail "import"
env -u XDG_RUNTIME_DIR "$tool" print "$work/fixture.ski" -o "$work/sketch.pdf" 2>"$work/stderr" \
    || fail "print"
[ ! -s "$work/stderr" ] || fail "a successful print writes nothing on stderr: $(cat "$work/stderr")"
pdfinfo "$work/sketch.pdf" | grep -q '^Pages: *3$' || fail "three pages expected"
pdfinfo "$work/sketch.pdf" | grep -q 'A4' || fail "A4 expected"
pdftoppm -r 300 -png "$work/sketch.pdf" "$work/page"
for png in "$work"/page-*.png; do
    [ "$(zbarimg -q "$png" 2>/dev/null)" = "CODE-128:ENTWURF_" ] || fail "barcode of $png"
done

"$tool" print "$work/fixture.ski" -o "$work/page2.pdf" --pages 2 || fail "print --pages 2"
pdfinfo "$work/page2.pdf" | grep -q '^Pages: *1$' || fail "one page expected"
pdftotext "$work/page2.pdf" - | grep -q 'Seite 2' || fail "page 2 expected"

"$tool" print "$work/fixture.ski" -o "$work/x.pdf" --pages 4 2>/dev/null
[ $? -eq 2 ] || fail "bad page number must be a usage error"
"$tool" print "$work/fixture.ski" -o "$work/missing/x.pdf" 2>/dev/null
[ $? -eq 2 ] || fail "unwritable output must fail"
[ ! -e "$work/missing/x.pdf" ] || fail "no file expected"
"$tool" print "$work/nothing.ski" -o "$work/y.pdf" 2>/dev/null
[ $? -eq 2 ] || fail "missing input must fail"
[ ! -e "$work/y.pdf" ] || fail "no output for a missing input"
printf 'not a sketch' > "$work/broken.ski"
"$tool" print "$work/broken.ski" -o "$work/z.pdf" 2>/dev/null
[ $? -eq 1 ] || fail "a damaged file must be refused"

"$tool" testpage -o "$work/test.pdf" --x 0 --y 0 --w 4 || fail "testpage"
pdftotext "$work/test.pdf" - | grep -q 'Aktuelle Textbreitekorrektion: 4' || fail "test page text"
echo "ok"
