#!/usr/bin/env bash
# usage: check-damaged.sh WALKTHROUGH OUT_DIR
# Writes a SIE file with what a closing cannot take as it stands (an account name of 70 000 characters, a voucher dated on a day that
# does not exist and a voucher that does not balance), and runs the walkthrough on it: the import must tell the user, and the closing
# must be saved, reopened, backed up and restored whole.
set -uo pipefail
walkthrough=$1 out=$2
mkdir -p "$out"
sie=$out/Skadad_fil.se
name=$(printf 'Sparkonto %.0s' $(seq 7000))
{
    cat <<'HEAD'
#FLAGGA 0
#FORMAT PC8
#SIETYP 4
#FTYP AB
#ORGNR 556677-1233
#FNAMN "Skadad Fil AB"
#RAR 0 20250101 20251231
#KPTYP EUBAS97
#KONTO 1930 "Företagskonto"
HEAD
    printf '#KONTO 1940 "%s"\n' "$name"
    cat <<'TAIL'
#KONTO 2081 "Aktiekapital"
#KONTO 2440 "Leverantörsskulder"
#KONTO 3001 "Försäljning"
#KONTO 5010 "Lokalhyra"
#IB 0 1930 150000.00
#IB 0 1940 50000.00
#IB 0 2081 -50000.00
#IB 0 2440 -150000.00
#UB 0 1930 215400.00
#UB 0 1940 50000.00
#UB 0 2081 -50000.00
#UB 0 2440 -150000.00
#RES 0 3001 -84600.00
#RES 0 5010 19200.00
#VER A 1 20250115 "Försäljning"
{
#TRANS 1930 {} 84691.00
#TRANS 3001 {} -84600.00
}
#VER A 2 20250230 "Lokalhyra"
{
#TRANS 5010 {} 19200.00
#TRANS 1930 {} -19200.00
}
TAIL
} | iconv -f UTF-8 -t CP437 | sed 's/$/\r/' >"$sie"

"$walkthrough" "$sie" "$out/walk" k2 >"$out/walk.log" 2>&1
code=$?
messages=$out/walk/messages.txt
((code == 0)) || { echo "FAIL: the walkthrough ended with $code; see $out" >&2; exit 1; }
# What the import said, from the choice of the file to the next page of the guide, beyond the count of what it read.
told=$(sed -n '/^\[Fönster 125\]/,/^\[Fönster 126\]/p' "$messages" | grep -Ec '^\[(Varning|Fel|Fråga)\]')
((told > 0)) || { echo "FAIL: the import did not tell the user of the file's faults; see $messages" >&2; exit 1; }
for line in '^\[Omstart\]' '^\[Återställt\] [0-9]* filer lika$' '^\[Klart\]'; do
    grep -q "$line" "$messages" || { echo "FAIL: messages.txt lacks $line; see $messages" >&2; exit 1; }
done
! grep '^\[Avbrutet\]' "$messages" || { echo "FAIL: the walk gave up; see $messages" >&2; exit 1; }
grep -q '^#KONTO 1940 ' "$out/walk/export.se" || { echo "FAIL: the export lacks the account with the long name" >&2; exit 1; }
echo "The import told the user in $told boxes, and the closing came through whole."
