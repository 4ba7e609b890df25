#!/usr/bin/env bash
# usage: check-next-year.sh WALKTHROUGH SIE_FILE NEXT_YEAR_SIE_FILE OUT_DIR [k2|k3]
# Runs the walkthrough on the example file and its next year: the new year's closing made from this one, the client's file for it
# imported, and the year closed again. Checks that last year's column of the new year's printouts is this year's closing.
set -uo pipefail
walkthrough=$1 sie=$2 next=$3 out=$4 rules=${5:-k2}
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$walkthrough" "$sie" "$out" "$rules" "$next"
code=$?
((code == 0)) || fail "the walkthrough ended with $code"

for pdf in balance-sheet income-statement annual-report check appendices everything annual-report-closed; do
    pages=$(pdfinfo "$out/next-year/$pdf.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    ((${pages:-0} > 0)) || fail "next-year/$pdf.pdf has no pages"
done
text() { pdftotext -layout "$out/$1.pdf" - 2>/dev/null | sed 's/\xc2\xa0/ /g'; }
# Last year's column is the closing of 2025 with its closing transactions: 250 less cash, and so 250 less result. Before its tax is
# booked, 2026 has paid 54 795 more preliminary tax than its tax liabilities, which the balance sheet shows as a receivable.
text next-year/balance-sheet | grep -Eq 'SUMMA TILLGÅNGAR +4 197 387 +3 136 120$' ||
    fail "next year's balance sheet lacks the total assets 4 197 387 and last year's 3 136 120"
text next-year/income-statement | grep -Eq 'Årets resultat +1 143 528 +464 369$' ||
    fail "next year's income statement lacks the year's result 1 143 528 and last year's 464 369"
report=$(text next-year/annual-report-closed)
grep -q '2026-12-31 *2025-12-31' <<<"$report" || fail "next year's annual report lacks the columns of 2026 and 2025"
grep -Eq 'Redovisat värde +488 000 +528 000' <<<"$report" ||
    fail "next year's note on equipment lacks this year's book value 488 000 and last year's 528 000"
grep -q '^\[Nästa år\] [0-9]* saldon från .*, 445 verifikationer; föregående års resultat 464368.53, årets 1143527.89$' "$out/messages.txt" ||
    fail "next year's balances, vouchers or results are not the file's"
grep -q '^\[Transaktioner\] [1-9][0-9]* bokade, .*balansräkningens differens 0.00$' <(sed -n '/^\[Nästa år\]/,$p' "$out/messages.txt") ||
    fail "next year's balance sheet does not balance after its closing transactions"
if grep -E '^\[(Varning|Fel|Avbrutet)\]' "$out/messages.txt"; then
    fail "messages.txt holds a warning"
fi
((failures == 0)) || { echo "See $out" >&2; exit 1; }
echo "The walkthrough came through two years: $(ls "$out/screens" | wc -l) pictures."
