#!/usr/bin/env bash
# usage: other-company.sh VALLKOR EXAMPLE_SIE OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# The README's file made for another organisation number: a new company, 556677-8899, takes the example's file of 559999-0016. The
# import first asks, "Fortsätt" (the default, Enter) uses the file anyway, and the closing of the new company holds its vouchers.
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1366x768} mode=${5:-wm}
source "$(dirname "$0")/harness.sh"
start_screen
start_program "$vallkor"

guide_company 'Annat AB' 556677-8899
key alt+f ctrl+a
type 2025-01-01
key Tab
guide_sie_file "$sie"
expect other-company '^Kelvo Vallkor$' 120 || stop
log "     (the box should say: SIE-filen du har valt innehåller information kopplat till ett annat organisationsnummer ...)"
key Return
guide_to_main_window
expect new-company-closing '^Kelvo Vallkor - Annat AB 2025-01-01-2025-12-31'

found=$(find "$HOME" -type d -path '*556677-8899/2025-12-31' 2>/dev/null | head -n 1)
if [[ -n $found ]]; then
    log "ok   the closing lies in $(basename "$(dirname "$found")")/$(basename "$found")"
else
    fail "no closing of 556677-8899 (folders: $(find "$HOME" -type d -path '*/20*' 2>/dev/null | paste -sd ' '))"
fi
((failures == 0)) && log "all steps passed ($size, $mode)"
((failures == 0))
