#!/usr/bin/env bash
# usage: signatures.sh VALLKOR EXAMPLE_SIE OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# It runs on the example's file only (examples/Bjorkangen2025.se): its steps expect the example's company, figures and findings,
# and another company's file stops it at once with a message (findings.sh walks any company's file).
# Starts the program on a virtual X screen and, as a person would with key presses and clicks from outside the program, makes the
# example's closing and its report, makes a board member a signer under "Styrelse och kontakter", follows the closing check's finding
# on the place and date of signing to where they are typed, and previews the signatures. Each step waits for the window title that
# it must lead to and checks that this window holds the keyboard focus. OUT_DIR/screens gets a picture of every step.
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1024x768} mode=${5:-wm}
source "$(dirname "$0")/harness.sh"
example_file_only "$sie"
# The PDF file of an earlier run would be asked about before it is replaced.
rm -f "$out/signatures.pdf" "$out/signatures.txt"
start_screen
start_program "$vallkor"

# 1.-2. The welcome dialog, the company, the year and the SIE file, through the guide to the open closing.
new_example_closing "$sie"

# The report, made from the closing's figures.
key ctrl+shift+aring
expect annual-report-first-visit 'Skapa årsredovisning' || stop
key Return
expect documents 'Skapa standarddokument' || stop
key alt+s
expect annual-report '^Kelvo Vallkor - .*\[Årsredovisning' 60 || stop
key F11
expect closing-check 'Vallkorskontroll' || stop
# The example's board is empty: the third finding asks for a signer, and "Gå till" leads to the contacts.
click 520 181
key alt+t
expect board '^Kelvo Vallkor - .*\[Start - Grunduppgifter årsredovisning\]' || stop
key alt+n
expect new-contact 'Styrelse och kontakter' || stop
type Anna
key Tab
type Berg
key Tab Tab Tab
key Down Down
sleep 0.5
# The role ticks "Undertecknar årsredovisningen", and the box shows it; a click clears it, and another ticks it again.
shoot "$(printf '%02d' "$step")-member"
key alt+r
shoot "$(printf '%02d' "$step")-cleared"
key alt+r
shoot "$(printf '%02d' "$step")-ticked"
key alt+o
expect board-with-signer '^Kelvo Vallkor - .*\[Start - Grunduppgifter årsredovisning\]' || stop
key F11
expect closing-check-again 'Vallkorskontroll' || stop
sleep 1
shoot "$(printf '%02d' "$step")-findings"
# The signer's finding is gone: the fourth, after the day that the contents were decided on, asks for the place and date, and
# "Gå till" leads to where they are typed. The list has the keyboard.
key Home Down Down Down
key alt+t
expect place-and-date '^Kelvo Vallkor - .*\[Årsredovisning' || stop
sleep 1
shoot "$(printf '%02d' "$step")-table"
# "Redigera" shows the table: the place and the date typed into their values.
key alt+e
sleep 1
shoot "$(printf '%02d' "$step")-edit"
xdotool mousemove --window "$(xdotool getwindowfocus)" 900 208 click --repeat 2 --delay 120 1
sleep 0.5
key ctrl+a
type 'Umeå'
key Return
xdotool mousemove --window "$(xdotool getwindowfocus)" 900 230 click --repeat 2 --delay 120 1
sleep 0.5
key ctrl+a
type '2026-03-02'
key Return
sleep 0.5
shoot "$(printf '%02d' "$step")-typed"
key alt+odiaeresis
expect preview 'Förhandsgranskning' || stop
# The signatures as printed, also saved as a PDF file whose text is read back.
key alt+p
expect pdf-file 'PDF|Spara|pdf' || stop
key ctrl+a
type "$out/signatures.pdf"
key Return
expect pdf-written '^Kelvo Vallkor$' 30 || stop
# Esc answers "Förhandsgranska": back to the preview, which Esc closes.
key Escape
for _ in $(seq 20); do
    [[ -s $out/signatures.pdf ]] && break
    sleep 0.5
done
if [[ ! -s $out/signatures.pdf ]]; then
    fail "no PDF file of the signatures (window: \"$(focused)\")"
else
    pdftotext -layout "$out/signatures.pdf" "$out/signatures.txt"
    for wanted in 'Umeå 2026-03-02' 'Anna Berg' 'Styrelseledamot'; do
        grep -q "$wanted" "$out/signatures.txt" && log "ok   the signatures print \"$wanted\"" || fail "the signatures lack \"$wanted\""
    done
fi
expect preview-again 'Förhandsgranskning' || stop
key Escape
expect report-again '^Kelvo Vallkor - .*\[Årsredovisning' 10 || stop

# Closing the program saves the closing and ends it; "Avsluta" is the file menu's last item.
key alt+a
sleep 1
key Up Return
for _ in $(seq 150); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$program" 2>/dev/null; then
    fail "the program did not end (window: \"$(focused)\")"
    shoot 99-not-ended
fi
((failures == 0)) && log "all steps passed ($size, $mode)"
((failures == 0))
