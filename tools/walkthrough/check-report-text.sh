#!/usr/bin/env bash
# usage: check-report-text.sh
# statement_sums (report-text.sh) on statements laid out as `pdftotext -layout` gives a report: a label too long for its column goes
# on below it, where the row's amounts stand, and the row is read once under its whole label, a sum as a sum.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/report-text.sh"
failures=0

# expect NAME EXPECTED: statement_sums on standard input prints EXPECTED and nothing else.
expect() {
    local name=$1 expected=$2 printed
    printed=$(statement_sums)
    if [[ $printed != "$expected" ]]; then
        echo "FAIL: $name: statement_sums printed"
        echo "${printed:-(nothing)}"
        echo "where it should print"
        echo "${expected:-(nothing)}"
        failures=$((failures + 1))
    fi
}

# A sum whose label wraps, and a row whose label wraps with a year in brackets: they add up.
expect 'a wrapped sum adds up' '' <<'TEXT'
              Balansräkning
              Belopp i kr                                             Not   2025-12-31   2024-12-31

              EGET KAPITAL OCH SKULDER
              Eget kapital
              Aktiekapital                                                    100 000      100 000
              Summa eget kapital                                              100 000      100 000

              Avsättningar för pensioner och liknande förpliktelser
              Avsättningar för pensioner och liknande förpliktelser
              enligt lagen (1967:531) om tryggande av
              pensionsutfästelse m.m.                                         300 000      300 000
              Summa avsättningar för pensioner och liknande
              förpliktelser                                             8     300 000      300 000

              Kortfristiga skulder
              Leverantörsskulder                                              375 000      410 000
              Summa kortfristiga skulder                                      375 000      410 000

              SUMMA EGET KAPITAL OCH SKULDER                                  775 000      810 000
TEXT

# A side of the balance sheet whose label wraps in capitals is checked against its rows: here a row of 75 000 is lost.
expect 'a wrapped side is checked' 'Balansräkning: "SUMMA EGET KAPITAL OCH SKULDER" is 175000 in column 1, its rows give 100000' <<'TEXT'
              Balansräkning
              Belopp i kr                                             Not   2025-12-31

              EGET KAPITAL OCH SKULDER
              Eget kapital
              Aktiekapital                                                    100 000
              Summa eget kapital                                              100 000

              SUMMA EGET KAPITAL OCH
              SKULDER                                                         175 000
TEXT

# In the income statement a wrapped sum is a sum and a wrapped row counts once, and the heading above it stays a heading.
expect 'a wrapped row counts once' '' <<'TEXT'
              Resultaträkning
              Belopp i kr                                 Not    2025-01-01-
                                                                  2025-12-31

              Rörelsens intäkter, lagerförändringar m.m.
              Nettoomsättning                                         1 000
              Summa rörelsens intäkter,
              lagerförändringar m.m.                                  1 000
              Rörelsens kostnader
              Av- och nedskrivningar av materiella och immateriella
              anläggningstillgångar                                    -300
              Summa rörelsens kostnader                                -300

              Rörelseresultat                                           700

              Årets resultat                                            700
TEXT

if ((failures > 0)); then
    echo "$failures of 3 failed"
    exit 1
fi
echo "3 passed, 0 failed"
