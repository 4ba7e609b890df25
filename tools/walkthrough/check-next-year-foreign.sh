#!/usr/bin/env bash
# usage: check-next-year-foreign.sh WALKTHROUGH OUT_DIR SIE_FILE NEXT_YEAR_SIE_FILE k2|k3
# Runs the walkthrough on a foreign file and on its client's next year (written by newyear/make-next-year-of.py), and checks the
# second year's annual report against the first's as an accountant does by hand: last year's column is this year's printed figures,
# the opening row of the changes in equity is last year's closing row, and the fixed assets' notes carry the book value, the
# accumulated cost and the accumulated depreciation over.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/report-text.sh"
walkthrough=$1 out=$2 sie=$3 next=$4 rules=$5
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Last year's result and this year's before the walk books its counted cash, as the new closing reads them from the file.
declare -A results=(
    [Granhults_Design_AB]="-58862.60 339508.00" [Sjöbris_Fotografi]="346410.00 332508.00" [Tallmon_och_Son_HB]="508606.93 314608.00"
    [Solrosen_Konsumentförening_ek_för]="64382.00 309508.00" [Hembygdsföreningen_Lärkängen]="67100.00 342314.00"
    [Brattåsens_Plastindustri_AB]="3386311.60 -1620492.00" [Lövholmens_Webbyrå_AB]="-71200.00 378014.00"
    [Ekeskogs_Mekaniska_AB]="139320.00 259508.00" [Hagströms_Trädgårdstjänst]="623310.00 283508.00"
    [Nordvik_Marinteknik_AB]="345898.00 299508.00" [Vänerns_Livsmedelsgrossist_AB]="15010864.30 -879186.00"
    [Kvarntorps_Ventilation_AB]="455426.45 268014.00"
    [Rönnqvists_Bageri]="560962.92 324814.00" [Storåns_Bilverkstad_HB]="743193.70 291508.00"
    [Brf_Lönnkronan]="-183854.00 -620492.00"
    [Kärnborg_Invest_AB]="3256580.00 352045.00" [Stiftelsen_Hedvig_Ahlgrens_Minnesfond]="-282630.00 291508.00"
    [Wahlbergs_Strategikonsult_AB]="308761.40 321508.00"
    [Sandvrets_Fastigheter_AB]="1488996.00 303508.00" [Vikarby_Logistik_AB]="266374.00 99508.00"
    [Hammarö_Pumpimport_AB]="712284.30 105508.00" [Slättbygdens_Spannmålsförening_ek_för]="4938094.00 -624492.00"
    [Majviks_Reklam_AB]="233194.00 178022.00")
# What the second year's printout must print: a year shortened within the calendar year in which the last one ended has two columns
# of that tax year in its reserve form, last year's reserve is among those that may be reversed, and the reserve of the sixth fiscal
# year back is due.
declare -A printsNext=(
    [Majviks_Reklam_AB]='Beskattningsår\* 2020 2021 2022 2023 2024 2025 2025$;Periodiseringsfond som måste återföras i år 60 000$;Högsta möjliga återföring av periodiseringsfond 370 000$')
name=$(basename "$sie" .se)
run="$out/$rules/$name"
rm -rf "$run"
mkdir -p "$run"
"$walkthrough" "$sie" "$run" "$rules" "$next" >"$run/walkthrough.log" 2>&1
code=$?
((code == 0)) || fail "the walkthrough ended with $code"

# The first two amounts after the label on the first line that starts with it: this year's and last year's ("-" for none), past a
# note's number. The multi-year overview is passed over: its columns of a broken year ("2025/2026") stand so close that the text
# joins their amounts, and the statements give the same figures.
amounts() {
    pdftotext -layout "$1" - 2>/dev/null | sed 's/\xc2\xa0/ /g' | joined_labels | awk -F '  +' -v label="$2" '
        { sub(/^ +/, "") }
        /^Flerårsöversikt/ { overview = 1 }
        /^(Förändringar i eget kapital|Resultatdisposition|Resultaträkning)/ { overview = 0 }
        !overview && index($0, label) == 1 && NF >= 2 && !found { first = 2; if ($2 ~ /^[0-9][0-9]?$/ && NF >= 4) first = 3
                                                     print $first "|" $(first + 1); found = 1 }'
}
# The amounts of a row after its label, for the table of changes in equity: a column without an amount may show "-" or nothing.
row() {
    pdftotext -layout "$1" - 2>/dev/null | sed 's/\xc2\xa0/ /g' | joined_labels | awk -F '  +' -v label="$2" '
        { sub(/^ +/, "") }
        index($0, label) == 1 && !found { for (i = 2; i <= NF; ++i) if ($i != "-") line = line " " $i; print substr(line, 2); found = 1 }'
}
# The cost and depreciation rows of the fixed-asset notes, a line "note|row|this year|last year" each ("-" for no amount): an amount
# belongs to the year whose date in the table's heading it stands under.
asset_rows() {
    pdftotext -layout "$1" - 2>/dev/null | sed 's/\xc2\xa0/ /g' | awk '
        BEGIN { split("Ingående anskaffningsvärden|Utgående anskaffningsvärden|Ingående avskrivningar|Utgående avskrivningar", labels, "|") }
        match($0, /^ *Not [0-9]+ +/) { note = substr($0, RLENGTH + 1) }
        match($0, /[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] +[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]/) {
            thisEnd = RSTART + 9; lastEnd = RSTART + RLENGTH - 1; next }
        # The first year of a company has no year before: one date, under which every amount stands.
        match($0, /^ +[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] *$/) { thisEnd = RSTART + RLENGTH - 1; lastEnd = 1e9; next }
        {
            text = $0; sub(/^ +/, "", text)
            for (i = 1; i in labels; ++i) {
                if (index(text, labels[i]) != 1) continue
                at = index($0, labels[i]) + length(labels[i]); rest = substr($0, at); this = "-"; last = "-"
                while (match(rest, /-?[0-9]+( [0-9][0-9][0-9])*/)) {
                    end = at + RSTART + RLENGTH - 2; amount = substr(rest, RSTART, RLENGTH); gsub(/ /, "", amount)
                    if ((end - thisEnd) ^ 2 < (end - lastEnd) ^ 2) this = amount; else last = amount
                    at += RSTART + RLENGTH - 1; rest = substr(rest, RSTART + RLENGTH)
                }
                print note "|" labels[i] "|" this "|" last
            }
        }'
}
first=$run/annual-report-closed.pdf second=$run/next-year/annual-report-closed.pdf
[[ -s $first && -s $second ]] || fail "an annual report is missing"
# Each report adds up in both its years: every total is its rows.
for report in first second; do
    while read -r fault; do
        fail "the $report report does not add up: $fault"
    done < <(pdftotext -layout "${!report}" - | statement_sums)
done
for label in "SUMMA TILLGÅNGAR" "SUMMA EGET KAPITAL OCH SKULDER" "Nettoomsättning" "Summa eget kapital" "Redovisat värde" \
    "Eget kapital vid räkenskapsårets slut"; do
    this=$(amounts "$first" "$label") then=$(amounts "$second" "$label")
    [[ -z $this && -z $then ]] && continue
    [[ -n ${this%%|*} && ${this%%|*} == "${then##*|}" ]] ||
        fail "last year's \"$label\" in the second report is ${then##*|}, the first report printed ${this%%|*}"
done
# The fixed-asset notes give accumulated cost and depreciation: last year's column of the second year is the first year's note, and
# in each year the column opens where last year's closed.
declare -A printed=()
while IFS='|' read -r note label this last; do printed["$note|$label"]=$this; done < <(asset_rows "$first")
for report in first second; do
    declare -A opening=() closing=()
    while IFS='|' read -r note label this last; do
        [[ $label == Ingående* ]] && opening["$note|${label#Ingående }"]=$this
        [[ $label == Utgående* ]] && closing["$note|${label#Utgående }"]=$last
        if [[ $report == second && -n ${printed["$note|$label"]+set} && $last != "${printed["$note|$label"]}" ]]; then
            fail "last year's \"$label\" of \"$note\" in the second report is $last, the first report printed ${printed["$note|$label"]}"
        fi
    done < <(asset_rows "${!report}")
    for key in "${!closing[@]}"; do
        [[ ${opening[$key]:--} == "${closing[$key]}" ]] ||
            fail "\"${key%%|*}\" opens with \"Ingående ${key#*|}\" ${opening[$key]:--} in the $report report, last year closed with ${closing[$key]}"
    done
    unset opening closing
done
# The changes in equity: the second year opens where the first closed.
closed=$(row "$first" "Belopp vid årets utgång")
if [[ -n $closed ]]; then
    [[ $(row "$second" "Belopp vid årets ingång") == "$closed" ]] ||
        fail "the second year's equity opens with \"$(row "$second" "Belopp vid årets ingång")\", the first closed with \"$closed\""
else
    closed=$(amounts "$first" "Eget kapital vid räkenskapsårets slut")
    opened=$(amounts "$second" "Eget kapital vid räkenskapsårets början")
    [[ -n ${closed%%|*} && ${closed%%|*} == "${opened%%|*}" ]] ||
        fail "the owners' equity of the second year begins with ${opened%%|*}, the first ended with ${closed%%|*}"
fi
# The headers of the appendices that name an account, a line "account|date|balance" for each of their two dates: the balance of the
# account at that date, as the appendix prints it.
header_balances() {
    pdftotext -layout "$1" - 2>/dev/null | sed 's/\xc2\xa0/ /g' | awk -F '  +' '
        match($0, /Konto nr +Saldo [0-9-]+ +Saldo [0-9-]+/) { split(substr($0, RSTART, RLENGTH), words, / +/); dates = words[4] "|" words[6]; next }
        dates != "" && NF >= 4 && $(NF - 2) ~ /^[0-9]+$/ && $(NF - 1) ~ /^-?[0-9 ]+,[0-9][0-9]$/ && $NF ~ /^-?[0-9 ]+,[0-9][0-9]$/ {
            split(dates, date, "|"); print $(NF - 2) "|" date[1] "|" $(NF - 1); print $(NF - 2) "|" date[2] "|" $NF }
        { dates = "" }'
}
# An appendix's header prints an account at a date as the first year printed it, with its sign: last year's column of the second year
# is the first year's own.
declare -A headed=()
while IFS='|' read -r account date balance; do headed["$account|$date"]=$balance; done < <(header_balances "$run/everything.pdf")
while IFS='|' read -r account date balance; do
    [[ -z ${headed["$account|$date"]+set} || ${headed["$account|$date"]} == "$balance" ]] ||
        fail "an appendix's header in the second year prints $account at $date as $balance, the first year printed ${headed["$account|$date"]}"
done < <(header_balances "$run/next-year/everything.pdf")
messages=$run/messages.txt
if [[ -n ${results[$name]:-} ]]; then
    read -r last this <<<"${results[$name]}"
    grep -q "^\[Nästa år\] [0-9]* saldon från .*; föregående års resultat $last, årets $this\$" "$messages" ||
        fail "the second year's results are not last year's $last and this year's $this"
fi
IFS=';' read -ra wanted <<<"${printsNext[$name]:-}"
if ((${#wanted[@]})); then
    printed=$(pdftotext -layout "$run/next-year/everything.pdf" - | joined_labels | tr -s ' ' ' ')
    for pattern in "${wanted[@]}"; do
        grep -Eq "$pattern" <<<"$printed" || fail "the second year's printout does not print $pattern"
    done
fi
grep -q '^\[Transaktioner\] [1-9][0-9]* bokade, .*balansräkningens differens 0.00$' <(sed -n '/^\[Nästa år\]/,$p' "$messages") ||
    fail "the second year's balance sheet does not balance after its closing transactions"
# Last year's tax loss is the same amount in every tax form that deducts it.
if sed -n '/^\[Nästa år\]/,$p' "$messages" | grep 'tidigare års outnyttjade underskott är inte samma'; then
    fail "the second year's tax forms deduct different losses of last year"
fi
if grep -E '^\[(Fel|Avbrutet)\]' "$messages"; then
    fail "the walk met an error"
fi
((failures == 0)) || { echo "See $run" >&2; exit 1; }
echo "$name came through two years."
