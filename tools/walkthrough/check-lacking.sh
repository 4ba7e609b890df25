#!/usr/bin/env bash
# usage: check-lacking.sh WALKTHROUGH EXAMPLE_FILE EMPTY_FILE OUT_DIR
# Runs the walkthrough on files that lack part of what a closing is made from, and checks that each goes the whole road and that the
# program names what is missing: a file with accounts but neither a fiscal year nor vouchers nor balances, whose statements have
# nothing to print; and the example written as an import file of SIE 4 (".si": its year, chart and vouchers, no balances).
set -uo pipefail
walkthrough=$1 example=$2 empty=$3 out=$4
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
walk() {
    local sie=$1 run=$2
    mkdir -p "$run"
    "$walkthrough" "$sie" "$run" >"$run/walkthrough.log" 2>&1
    local code=$?
    ((code == 0)) || fail "$(basename "$sie"): the walkthrough ended with $code"
    ! grep -q 'Utskriften avbröts' "$run/messages.txt" || fail "$(basename "$sie"): a print ended without its reason"
    for file in annual-report.pdf check.pdf everything.pdf annual-report-closed.pdf; do
        [[ -s $run/$file ]] || fail "$(basename "$sie"): no $file"
    done
}
expect() {
    grep -qF -- "$2" "$1/messages.txt" || fail "$1/messages.txt does not say \"$2\""
}

walk "$empty" "$out/empty"
expect "$out/empty" 'Importfilen anger inget räkenskapsår.'
expect "$out/empty" '[Utskrift] balance-sheet.pdf: Balansräkningen har inga belopp, så ingenting skrevs ut'

# The import file as a bookkeeping program writes it from the example: no opening or closing balances, no previous year.
mkdir -p "$out/import"
grep -av '^#\(IB\|UB\|RES\|PSALDO\|PBUDGET\|PROSA\) \|^#RAR -1 ' "$example" >"$out/import/Bjorkangen2025.si"
walk "$out/import/Bjorkangen2025.si" "$out/import/run"
expect "$out/import/run" '[Fönster 125] Nytt Vallkor - steg 3: Välj SIE-fil'
expect "$out/import/run" 'Saldon och 200 verifikationer är inlästa.'
grep -q '^\[Bilagor\] räknad kassa på [0-9]*: ' "$out/import/run/messages.txt" || fail "Bjorkangen2025.si: no cash was counted"

((failures == 0)) || exit 1
echo "Both files went the whole road, and the program named what they lack."
