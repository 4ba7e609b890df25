#!/usr/bin/env bash
# usage: appendix-title.sh VALLKOR EXAMPLE_SIE OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# It runs on the example's file only (examples/Bjorkangen2025.se): its steps expect the example's company, figures and findings,
# and another company's file stops it at once with a message (findings.sh walks any company's file).
# Starts the program on a virtual X screen as small as a user's may be, makes the example's closing, and opens the appendix list
# and the appendix "Kassa och bank" from the menu "Arbeta med", as the five minutes do. The pictures show each page's header: where its
# buttons and its title do not fit side by side, the buttons go on in a second row and the title stands whole.
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1026x770} mode=${5:-wm}
source "$(dirname "$0")/harness.sh"
example_file_only "$sie"
start_screen
start_program "$vallkor"

new_example_closing "$sie"

# "Vallkor", "Bilagor" through the menu "Arbeta med".
key alt+b
key v
key b
expect appendices '\[Vallkor - Bilagor\]' || stop
# "Kassa och bank", the sixth row under the heading, chosen by the keyboard, which the list holds, and shown with "Visa bilaga".
key Down Down Down Down Down Down ctrl+l
expect cash-and-bank 'Kassa och bank' || stop
# The list again, from the header's "Visa lista".
key ctrl+l
expect list-again '\[Vallkor - Bilagor\]' || stop

key alt+a
sleep 1
key Up Return
for _ in $(seq 150); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
((failures == 0)) && log "all steps passed ($size, $mode)"
((failures == 0))
