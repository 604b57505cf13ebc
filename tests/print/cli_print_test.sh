#!/usr/bin/env bash
# ovix-ski print and testpage: a sketch imported from JSON prints three A4 pages whose
# barcodes decode; the pages show the sketch as the window does; what does not fit is named
# on stderr; numbers follow the locale, German without one; bad arguments and unwritable
# outputs fail without leaving a file.
set -u
tool="$1"
fixture="$2"
sample="$3"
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

# The sample sketch fits every box: no notice.
"$tool" import "$sample" "$work/sample.ski" || fail "import sample"
"$tool" print "$work/sample.ski" -o "$work/sample.pdf" 2>"$work/stderr" || fail "print sample"
[ ! -s "$work/stderr" ] || fail "the sample prints without a notice: $(cat "$work/stderr")"

# A stored partner count far beyond the table with two partners: both are printed, as the
# window shows them.
sed -e 's/"Z_PartnerRows": "3"/"Z_PartnerRows": "3000000000"/' -e '/"Z_Partner[A-Za-z]*0003"/d' \
    "$fixture" > "$work/rows.json"
grep -q '"Z_PartnerRows": "3000000000"' "$work/rows.json" || fail "partner count not replaced"
"$tool" import "$work/rows.json" "$work/rows.ski" || fail "import rows"
"$tool" print "$work/rows.ski" -o "$work/rows.pdf" --pages 3 2>"$work/stderr" || fail "print rows"
[ ! -s "$work/stderr" ] || fail "two partners print without a notice: $(cat "$work/stderr")"
pdftotext "$work/rows.pdf" "$work/rows.txt"
for name in Meier Schulz Kiel Ulm; do
    grep -q "$name" "$work/rows.txt" || fail "partner $name not printed"
done
! grep -q Becker "$work/rows.txt" || fail "no third partner expected"

# A topic longer than its box: printed (exit 0) with a German notice on stderr.
long="$(printf 'Naturfaser %.0s' $(seq 40))Schlusswort"
sed -e "s/\"Z_0100\": \"[^\"]*\"/\"Z_0100\": \"$long\"/" "$fixture" > "$work/topic.json"
"$tool" import "$work/topic.json" "$work/topic.ski" || fail "import topic"
"$tool" print "$work/topic.ski" -o "$work/topic.pdf" 2>"$work/stderr" || fail "print topic"
grep -q 'gekürzt: Thema (0100)\.$' "$work/stderr" || fail "notice of the topic: $(cat "$work/stderr")"
[ "$(wc -l < "$work/stderr")" -eq 1 ] || fail "one notice line expected: $(cat "$work/stderr")"

# Thirty partners and seven years: two partners find no room; their count and names are said.
{
    grep -v '"Z_Partner' "$fixture" | sed -e '$d' | sed -e '$s/$/,/'
    for i in $(seq 1 30); do
        n="$(printf '%04d' "$i")"
        echo " \"Z_PartnerName$n\": \"Partner $i\", \"Z_PartnerInst$n\": \"I\","
        echo " \"Z_PartnerOrt$n\": \"O\","
    done
    echo ' "Z_PartnerRows": "30"'
    echo '}'
} > "$work/partners.json"
"$tool" import "$work/partners.json" "$work/partners.ski" || fail "import partners"
"$tool" print "$work/partners.ski" -o "$work/partners.pdf" --pages 3 2>"$work/stderr" \
    || fail "print partners"
grep -q '2 Projektpartner(innen) fanden auf Seite 3 keinen Platz' "$work/stderr" \
    || fail "partner notice: $(cat "$work/stderr")"
grep -q 'Partner 29, Partner 30$' "$work/stderr" || fail "partner names: $(cat "$work/stderr")"

# Numbers follow the locale; without one they are German.
for case in "C.UTF-8 1.234.567,50" "POSIX 1.234.567,50" "de_DE.UTF-8 1.234.567,50" \
            "en_US.UTF-8 1,234,567.50"; do
    set -- $case
    env -u LC_NUMERIC LC_ALL="$1" LANG="$1" "$tool" print "$work/fixture.ski" \
        -o "$work/locale.pdf" --pages 1 2>/dev/null || fail "print in $1"
    pdftotext "$work/locale.pdf" - | grep -qF "$2" || fail "$2 expected in $1"
done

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
