#!/usr/bin/env bash
# usage: check-third-year.sh WALKTHROUGH OUT_DIR SIE_FILE NEXT_YEAR_SIE_FILE THIRD_YEAR_SIE_FILE k2|k3
# Runs the walkthrough over three years of a company, each carried over from the one before, and holds the multi-year overview of the
# three annual reports to what an accountant checks: a year's figures stand as the report of that year printed them in every later
# report, the third report gives four years, and each year's equity ratio is the one that the printed definition gives from its
# balance sheet (equity and untaxed reserves less deferred tax, of total assets).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/three-years.sh" "$@"

# The overview as lines "label|year|figure", the years taken from the heading above the figures, right to left as both are aligned,
# so that the year of the report comes last. The years are calendar years: the columns of a broken year ("2025/2026") stand so close
# that the text joins their amounts.
overview() {
    pdftotext -layout "$1" - 2>/dev/null | sed 's/\xc2\xa0/ /g' | awk -F '  +' '
        { sub(/^ +/, "") }
        /^Flerårsöversikt/ { inside = 1; years = 0; next }
        inside && /^(Förändringar i eget kapital|Resultatdisposition|Resultaträkning)/ { exit }
        inside && years == 0 && $1 ~ /^[0-9][0-9][0-9][0-9]$/ { years = NF; for (i = 1; i <= NF; ++i) year[i] = $i; next }
        inside && years > 0 && NF >= 2 { for (i = 0; i < years && NF - i >= 2; ++i) print $1 "|" year[years - i] "|" $(NF - i) }'
}
# The first amount after the label on the first line outside the overview that starts with it, without its spaces; 0 when none.
amount() {
    pdftotext -layout "$1" - 2>/dev/null | sed 's/\xc2\xa0/ /g' | awk -F '  +' -v label="$2" '
        { sub(/^ +/, "") }
        /^Flerårsöversikt/ { inside = 1 }
        /^(Förändringar i eget kapital|Resultatdisposition|Resultaträkning)/ { inside = 0 }
        !inside && $1 == label && NF >= 2 && !found { first = 2; if ($2 ~ /^[0-9][0-9]?$/ && NF >= 3) first = 3
                                                      value = $first; gsub(/ /, "", value); print value; found = 1 }
        END { if (!found) print 0 }'
}

declare -A printed=()
reports=("$run/annual-report-closed.pdf" "$run/next-year/annual-report-closed.pdf" "$run/third-year/annual-report-closed.pdf")
for index in 0 1 2; do
    report=${reports[index]}
    [[ -s $report ]] || { fail "the annual report of year $((index + 1)) is missing"; continue; }
    declare -A years=()
    while IFS='|' read -r label year figure; do
        years[$year]=1
        if [[ -n ${printed["$label|$year"]+set} && ${printed["$label|$year"]} != "$figure" ]]; then
            fail "the overview of year $((index + 1)) gives \"$label\" $figure for $year, an earlier report printed ${printed["$label|$year"]}"
        fi
        printed["$label|$year"]=$figure
    done < <(overview "$report")
    ((${#years[@]} == index + 2)) || fail "the overview of year $((index + 1)) gives ${#years[@]} years, not $((index + 2))"
    unset years
    # The tax rate of these years is 20,6 %. An owner's equity ends in a row of its own, and the owners are taxed for its reserves.
    equity=$(amount "$report" "Summa eget kapital") reserves=$(amount "$report" "Summa obeskattade reserver") kept=0.794
    [[ $equity == 0 ]] && equity=$(amount "$report" "Eget kapital vid räkenskapsårets slut") kept=1
    total=$(amount "$report" "SUMMA TILLGÅNGAR")
    ratio=$(awk -v e="$equity" -v r="$reserves" -v k="$kept" -v t="$total" 'BEGIN { x = (e + r * k) * 1000 / t; sign = x < 0 ? "-" : ""
                                                                                    x = int((x < 0 ? -x : x) + 0.5)
                                                                                    printf "%s%d,%d", sign, int(x / 10), x % 10 }')
    figure=$(overview "$report" | awk -F '|' '$1 == "Soliditet (%)" { figure = $3 } END { print figure }')
    [[ $figure == "$ratio" ]] ||
        fail "year $((index + 1)) prints an equity ratio of $figure; its equity $equity, untaxed reserves $reserves and total $total give $ratio"
done
if grep -E '^\[(Fel|Avbrutet)\]' "$run/messages.txt"; then
    fail "the walk met an error"
fi
((failures == 0)) || { echo "See $run" >&2; exit 1; }
echo "$name came through three years."
