#!/usr/bin/env bash
# usage: check-languages.sh REPORT_PDF SIE_FILE OUT_DIR
# Prints the annual report of the example file on the digital and the paper templates, and checks each printed language: the
# English pages have English labels, and the digital K3 report, whose template has Swedish alone, is printed in Swedish only.
set -uo pipefail
report_pdf=$1 sie=$2 out=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
mkdir -p "$out"
export HOME=$out/home
mkdir -p "$HOME"

# name, options, a label its pages show
cases=("k2-digital-english|--rules K2 --digital --english|Balance sheet"
       "k3-english|--rules K3 --english|Balance sheet"
       "k3-digital|--rules K3 --digital|Balansräkning")
for case in "${cases[@]}"; do
    IFS='|' read -r name options label <<<"$case"
    # shellcheck disable=SC2086
    "$report_pdf" $options "$sie" "$out/$name.pdf" 2>"$out/$name.txt" || fail "$name: no report was written"
    pdftotext -layout "$out/$name.pdf" - 2>/dev/null >"$out/$name.pages"
    grep -q "$label" "$out/$name.pages" || fail "$name: the pages lack \"$label\""
done

rm -f "$out/k3-digital-english.pdf"
if "$report_pdf" --rules K3 --digital --english "$sie" "$out/k3-digital-english.pdf" 2>"$out/k3-digital-english.txt"; then
    fail "a digital K3 report was printed in English, where its template has no English"
fi
[[ -e $out/k3-digital-english.pdf ]] && fail "a refused English digital K3 report left a file"
grep -q "no English version" "$out/k3-digital-english.txt" || fail "the refusal of an English digital K3 report gave no reason"

((failures == 0)) && echo "The report prints in each language that its template has."
((failures == 0))
