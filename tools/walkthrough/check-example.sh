#!/usr/bin/env bash
# usage: check-example.sh WALKTHROUGH SIE_FILE OUT_DIR [k2|k3]
# Runs the walkthrough on the example file and checks what it left: the files, the printed totals, and no warning on the way.
set -uo pipefail
walkthrough=$1 sie=$2 out=$3 rules=${4:-k2}
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$walkthrough" "$sie" "$out" "$rules"
code=$?
((code == 0)) || fail "the walkthrough ended with $code"

for file in messages.txt forms.txt export.se audit_1.KTR balance-sheet.pdf income-statement.pdf annual-report.pdf check.pdf appendices.pdf everything.pdf annual-report-closed.pdf screens/01-welcome.png; do
    [[ -s $out/$file ]] || fail "no $file"
done
for pdf in balance-sheet income-statement annual-report check appendices everything annual-report-closed; do
    pages=$(pdfinfo "$out/$pdf.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    ((${pages:-0} > 0)) || fail "$pdf.pdf has no pages"
done
# The packed audit basis is an archive of audit data (type 16976, "PB" little-endian).
[[ $(head -c 2 "$out/audit_1.KTR" 2>/dev/null) == PB ]] || fail "audit_1.KTR is no archive of audit data"
# The amounts are grouped with a no-break space.
text() { pdftotext -layout "$out/$1.pdf" - 2>/dev/null | sed 's/\xc2\xa0/ /g'; }
text balance-sheet | grep -Eq 'SUMMA TILLGÅNGAR +3 136 370 ' || fail "the balance sheet lacks the total assets 3 136 370"
text balance-sheet | grep -Eq 'SUMMA EGET KAPITAL OCH SKULDER +3 136 370 ' || fail "the balance sheet lacks the total 3 136 370"
text income-statement | grep -Eq 'Årets resultat +464 619 ' || fail "the income statement lacks the year's result 464 619"
# Read whole first: grep -q stops at the first match, which would end pdftotext early and fail the pipe.
report=$(text annual-report)
grep -q 'Årsredovisning' <<<"$report" || fail "annual-report.pdf lacks the title Årsredovisning"
grep -q 'Björkängens Cykel AB' <<<"$report" || fail "annual-report.pdf lacks the company name"
# A page for each appendix in use after the index, each with its rows and amounts.
appendices=$(text appendices)
grep -q 'Vallkorsbilagor' <<<"$appendices" || fail "appendices.pdf lacks the index"
grep -Eq '1930 +Företagskonto +1 666 783,36 +1 325 689,87' <<<"$appendices" || fail "appendices.pdf lacks the bank account's balances"
grep -Eq '1510 +Kundfordringar +178 082,31' <<<"$appendices" || fail "appendices.pdf lacks the customers' balance"
# The tax forms take the costs that are not deductible: 611 700 taxed at 20,60 % is the 126 010 that the file books.
grep -Eq 'Årets skattekostnad +20,60 +% x +611 700 += +126 010$' <<<"$appendices" || fail "the tax cost lacks the tax 126 010 on 611 700"
grep -Eq 'Skattemässigt resultat .* 611 700$' <<<"$appendices" || fail "the tax calculation lacks the taxable result 611 700"
# Every page after the index is a main appendix's, headed "Vallkorsbilaga N", or a form's, headed "Bilaga nr" (pages end in a form feed).
appendixPages=$(awk 'BEGIN { RS = "\f" } /Vallkorsbilaga [0-9]|Bilaga nr/ { n++ } END { print n + 0 }' <<<"$appendices")
pdfPages=$(pdfinfo "$out/appendices.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
((appendixPages > 0 && appendixPages == ${pdfPages:-0} - 1)) || fail "appendices.pdf has $appendixPages appendix pages of ${pdfPages:-0}"
# One appendix of each form of the standard list that the example can hold, each with its title in the printout.
forms=0
while IFS=$'\t' read -r code title; do
    forms=$((forms + 1))
    grep -qF "$title" <<<"$appendices" || fail "appendices.pdf lacks the form $code \"$title\""
done <"$out/forms.txt"
((forms > 0)) || fail "the walkthrough created no form"
everything=$(text everything)
for part in 'Vallkorsbilaga 6' 'Vallkorskontroll' 'Kontrollbalansräkning' 'Kopplingstabell' 'Resultatanalys'; do
    grep -q "$part" <<<"$everything" || fail "everything.pdf lacks $part"
done
check=$(text check)
grep -q 'Björkängens Cykel AB' <<<"$check" || fail "check.pdf lacks its page header with the company"
grep -q '^#KONTO' "$out/export.se" 2>/dev/null || fail "export.se holds no accounts"
# The second half of the year: the closing balances, the restored backup and next year's opening balances.
grep -q '^\[Transaktioner\] [1-9][0-9]* bokade, .*balansräkningens differens 0.00$' "$out/messages.txt" || fail "the balance sheet does not balance after the closing transactions"
grep -q '^\[Kontroll\] ' "$out/messages.txt" || fail "messages.txt lacks the findings of the closing check"
grep -q '^\[Återställt\] [0-9]* filer lika$' "$out/messages.txt" || fail "the restored closing differs from the one that was backed up"
grep -Eq '^\[Nästa år\] ingående balans för [0-9]+ konton, summa 0.00; ([0-9]+) bilagor av \1$' "$out/messages.txt" ||
    fail "next year's opening balances or appendices differ from this year's"
if grep -E '^\[(Varning|Fel|Avbrutet)\]' "$out/messages.txt"; then
    fail "messages.txt holds a warning"
fi
((failures == 0)) || { echo "See $out" >&2; exit 1; }
echo "The walkthrough came through: $(ls "$out/screens" | wc -l) pictures."
