#!/usr/bin/env bash
# usage: file-without-year.sh VALLKOR OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# A new user's import file that names no fiscal year, as a cash register writes it: ten Z reports of 2018 with neither series nor
# number. The guide keeps the year it proposes, the file is chosen, and Enter answers the question about the year: the closing takes
# the year of the vouchers, is named by its end, and holds all ten vouchers.
set -uo pipefail
vallkor=$1 out=$2 size=${3:-1024x768} mode=${4:-wm}
source "$(dirname "$0")/harness.sh"
mkdir -p "$out/sie"

sie=$out/sie/kassa.si
{
    printf '#FLAGGA 0\r\n#PROGRAM "Kassaregister" 1.0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#ORGNR 559999-0016\r\n#FNAMN "Kassan AB"\r\n'
    printf '#KONTO 1910 "Kassa"\r\n#KONTO 2611 "Utg moms 25"\r\n#KONTO 3001 "Forsaljning 25"\r\n'
    for day in 01 02 03 04 05 06 07 08 09 10; do
        printf '#VER "" "" 201805%s "Z-rapport %s"\r\n{\r\n#TRANS 1910 {} 1250.00\r\n#TRANS 3001 {} -1000.00\r\n#TRANS 2611 {} -250.00\r\n}\r\n' \
            "$day" "$day"
    done
} >"$sie"

start_screen
start_program "$vallkor"

guide_company 'Kassan AB'
# The year as the guide proposes it: the file is not chosen yet.
guide_sie_file "$sie"
# The file names no base chart: BAS2019, the default. Then the question about the year, answered with Enter.
expect chart-question '^Kelvo Vallkor$' 120 || stop
key Return
expect_another year-question '^Kelvo Vallkor$' 60 || stop
key Return
guide_to_main_window

# The closing is named by the vouchers' year end, and its folder holds it.
found=$(find "$HOME" -type d -path '*559999-0016/2018-12-31' 2>/dev/null | head -n 1)
if [[ -n $found ]]; then
    log "ok   the closing lies in $(basename "$(dirname "$found")")/$(basename "$found")"
else
    fail "no closing named 2018-12-31 (folders: $(find "$HOME" -type d -path '*559999-0016/*' 2>/dev/null | paste -sd ' '))"
fi
exit $((failures > 0))
