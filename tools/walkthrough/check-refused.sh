#!/usr/bin/env bash
# usage: check-refused.sh WALKTHROUGH SIE_FILE OUT_DIR
# Runs the walkthrough on a file that the program refuses: it must end with 2, say why in messages.txt and leave no closing behind.
set -uo pipefail
walkthrough=$1 sie=$2 out=$3
"$walkthrough" "$sie" "$out"
code=$?
((code == 2)) || { echo "FAIL: the walkthrough ended with $code, not 2" >&2; exit 1; }
grep -q '^\[Varning\]' "$out/messages.txt" || { echo "FAIL: messages.txt holds no warning" >&2; exit 1; }
left=$(find "$out/home" -path '*/Vallkor/*' 2>/dev/null)
[[ -z $left ]] || { echo "FAIL: the abandoned guide left $left" >&2; exit 1; }
echo "The program refused the file, and nothing was left."
