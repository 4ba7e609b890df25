#!/usr/bin/env bash
# usage: check-losses.sh WALKTHROUGH OUT_DIR SIE_FILE NEXT_YEAR_SIE_FILE THIRD_YEAR_SIE_FILE k2|k3
# Runs the walkthrough over three years of a company, each carried over from the one before, and follows its tax loss as an accountant
# does: each year's tax cost form deducts what the year before left of it as that year was closed, and the year that pays tax pays
# what the forms compute.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/three-years.sh" "$@"

# The tax cost form's "Outnyttjat underskott från föregående år" and "Skattemässigt resultat", without their spaces, as a year's full
# printout gives them: "LOSS|TAXABLE", the loss empty where none is deducted.
tax_lines() {
    pdftotext -layout "$1" - 2>/dev/null | sed 's/\xc2\xa0/ /g' | awk '
        /^Bokfört resultat före skatt +-?[0-9]/ { inside = 1 }
        inside && /^Outnyttjat underskott från föregående år/ { loss = $0; sub(/^Outnyttjat underskott från föregående år +- */, "", loss)
                                                                 gsub(/ /, "", loss) }
        inside && /^Skattemässigt resultat/ { taxable = $0; sub(/^.*= */, "", taxable); gsub(/ /, "", taxable); print loss "|" taxable; exit }'
}
# Each year deducts what the year before left of its tax loss as it was closed, after the walk's counted cash of 250 less than the
# ledger, which it books as a cost; a year that used its loss up leaves none to the next. The full printout is made before that
# booking.
years=("$run" "$run/next-year" "$run/third-year")
for index in 0 1; do
    IFS='|' read -r _ taxable < <(tax_lines "${years[index]}/everything.pdf")
    IFS='|' read -r loss _ < <(tax_lines "${years[index + 1]}/everything.pdf")
    [[ -n $taxable ]] || { fail "year $((index + 1)) prints no taxable result in the tax cost form"; continue; }
    left=$((250 - taxable))
    ((left > 0)) || left=
    [[ $loss == "$left" ]] ||
        fail "year $((index + 2)) deducts a loss of \"$loss\" where year $((index + 1)) left ${left:-none} (its taxable result $taxable)"
done
# Where the client's file books the year's tax, the check finds it the tax that the forms compute.
if grep -aq '#TRANS 89[01][0-9]' "$third" && sed -n '/^\[Tredje året\]/,$p' "$run/messages.txt" | grep 'Beräknad skatt'; then
    fail "the third year's booked tax is not the computed"
fi
if grep -E '^\[(Fel|Avbrutet)\]' "$run/messages.txt"; then
    fail "the walk met an error"
fi
((failures == 0)) || { echo "See $run" >&2; exit 1; }
echo "$name carried its tax loss through three years."
