#!/usr/bin/env bash
# usage: check-large.sh WALKTHROUGH OUT_DIR [ROWS]
# Writes a large company's year as a business system exports it (large/make-large.py, about ROWS voucher rows, 20 000 unless given)
# and runs check-foreign.sh on it: the whole road with K2 and K3, and the year's result that the file's own figures give. The file is
# named after its rows, so that each size has its figures there.
set -euo pipefail
walkthrough=$1 out=$2 rows=${3:-20000}
here=$(dirname "$0")
mkdir -p "$out"
sie=$out/Stormhamns_Partihandel_AB_$rows.se
python3 "$here/large/make-large.py" "$sie" "$rows"
exec bash "$here/check-foreign.sh" "$walkthrough" "$out" "$sie"
