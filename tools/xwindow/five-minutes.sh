#!/usr/bin/env bash
# usage: five-minutes.sh VALLKOR EXAMPLE_SIE OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# It runs on the example's file only (examples/Bjorkangen2025.se): its steps expect the example's company, figures and findings,
# and another company's file stops it at once with a message (findings.sh walks any company's file).
# Starts the program on a virtual X screen, with a window manager or without, and goes the README's "Five minutes with the
# example" as a person would: key presses and clicks sent from outside the program. Each step waits for the window title that
# it must lead to and checks that this window holds the keyboard focus. OUT_DIR/screens gets a picture of every page on the way.
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1024x768} mode=${5:-wm}
source "$(dirname "$0")/harness.sh"
example_file_only "$sie"
start_screen
start_program "$vallkor"

# 1.-2. The welcome dialog, the company, the year and the SIE file, through the guide to the open closing.
new_example_closing "$sie"

# 3.-7. The pages that the README names, each from its key.
page() {
    local name=$1 pattern=$2
    shift 2
    key "$@"
    expect "$name" "$pattern"
}
page accounts 'Kontoplan och saldon' ctrl+a
# The page starts in the grid's account numbers: 1930 typed at once, without a click, opens the column's search box, which finds the
# account as it is typed; Enter keeps it.
type 1930
expect account-search 'Sök på kolumn: Kontonr'
key Return
expect account-found 'Kontoplan och saldon'
# "Sök:" finds an account by its number: 2440 and Enter selects its row.
xdotool mousemove --window "$(xdotool getwindowfocus)" 660 77 click 1
sleep 0.5
type 2440
key Return
shoot "$(printf '%02d' "$step")-found"
page transactions 'Vallkorstransaktioner' ctrl+t
# "Boka årets resultat" by its key, Alt+O, as Alt+B opens the menu "Arbeta med": the example's 2099 holds the year's result
# already, and nothing has changed it yet.
key alt+o
expect result-booked '^Kelvo Vallkor$'
key Return
expect back-to-transactions 'Vallkorstransaktioner'
# 4. "Vallkor", "Bilagor" through the menu "Arbeta med", and the appendix in the list's first row opened with a double click.
key alt+b
key v
page appendices '\[Vallkor - Bilagor\]' b
# "Kassa och bank", the sixth row under the heading. The first run fills the screen: on the smaller one the list's header goes on
# in a second row so that its title stands whole, on the larger it stands in one and the rows begin higher.
row=305
[ "$size" = 1024x768 ] || row=265
xdotool mousemove --window "$(xdotool getwindowfocus)" 425 "$row" click --repeat 2 --delay 120 1
expect cash-and-bank 'Kassa och bank'
# A text typed into the cell with the focus, and taken back with Ctrl+Z; the pictures show both.
type 'Kassaräkning'
shoot "$(printf '%02d' "$step")-typed"
key ctrl+z
shoot "$(printf '%02d' "$step")-undone"
# Esc, too, gives back what the cell held; in the empty cell Ctrl+A has nothing to select and opens the account list.
type 'Kassaräkning'
key Escape
shoot "$(printf '%02d' "$step")-escaped"
key ctrl+a
expect accounts-from-appendix 'Kontoplan och saldon'
page annual-report-first-visit 'Skapa årsredovisning' ctrl+shift+aring
key Return
expect documents 'Skapa standarddokument' || stop
key alt+s
expect annual-report '^Kelvo Vallkor - .*\[Årsredovisning' 60
# The report opens with the keyboard in its tree, where Enter moves no document: the cover page stays first (the picture).
key Return
expect report-enter '^Kelvo Vallkor - .*\[Årsredovisning'
# "Verksamheten" in the tree, then a double click into its previewed text: the editor opens with the keyboard in the text, so the
# sentence typed at once lands there, and its space presses no button that would leave the page.
click 115 241
sleep 0.5
xdotool mousemove --window "$(xdotool getwindowfocus)" 640 300 click --repeat 2 --delay 120 1
sleep 1
type 'Ny mening. '
expect report-text-typed '^Kelvo Vallkor - .*\[Årsredovisning'
# "Granska" (Alt+G) and "Redigera" (Alt+E) from the header: the keyboard goes back into the text, where a sentence typed lands,
# and its Enter leaves nothing for "BR-mallen" to catch.
key alt+g
expect report-reviewed '^Kelvo Vallkor - .*\[Årsredovisning'
key alt+e
sleep 0.5
type 'Bolaget säljer cyklar. '
expect report-sentence-after-edit '^Kelvo Vallkor - .*\[Årsredovisning'
# Ctrl+Z takes back the last word alone, and Ctrl+Y puts it back: the text's redo, not "Skapa konto".
key ctrl+z
expect report-word-undone '^Kelvo Vallkor - .*\[Årsredovisning'
key ctrl+y
expect report-word-redone '^Kelvo Vallkor - .*\[Årsredovisning'
key ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
page closing-check 'Vallkorskontroll' F11
page print-centre 'Utskriftscentral' ctrl+shift+p
# A click on the main window's close button while the print centre is open: the print centre comes forward with a note that says
# why the program stays.
if [[ $mode == wm ]]; then
    main=$(xdotool search --onlyvisible --name '^Kelvo Vallkor - ' | head -1)
    # The close button stands at the right end of the window manager's title bar, just above the window.
    place=$(xwininfo -id "$main")
    left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$place")
    top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$place")
    width=$(awk '/Width:/ {print $2}' <<<"$place")
    xdotool mousemove "$((left + width - 10))" "$((top - 10))" click 1
    expect close-note '^Kelvo Vallkor$'
    key Return
    expect print-centre-again 'Utskriftscentral'
fi
key Escape
expect back-to-window '^Kelvo Vallkor - .*\['

# 8. A backup: the company chosen and the file named in a file dialog, the closing is saved and closed; then it opens again.
key alt+a
sleep 1
key Down Down Down Return
expect backup-companies 'Säkerhetskopiering' 60
key Return
expect backup-file 'Välj namn och katalog för säkerhetskopian'
key Return
expect backup-done '^Kelvo Vallkor$' 60
key Return
expect reopened '^Kelvo Vallkor - .*2025-01-01-2025-12-31.*\[Startsida\]'
# 9. Next year's closing, built on this one, its balances typed by hand: the one earlier closing is chosen already.
key alt+a
sleep 1
key Return
expect next-company 'Välj företag'
key Return
expect next-source 'Välj källa för vallkor'
key alt+t Return
expect next-basics 'steg 1: Grunduppgifter'
key Return
expect next-chart-source 'steg 2: Kontoplan enligt bokföringen'
key alt+i Return
expect next-base-chart 'steg 3: Ange baskontoplan'
key Return
expect next-chart 'Nytt Vallkor - Kontoplan' 60
# The chart opens in the first account's "Saldo bokföring": balances typed go down the list with Enter, and Esc leaves a cell
# being typed into with what it held, and leaves the step open.
type 1000
key Return
type -1000
key Return
expect next-chart-typed 'Nytt Vallkor - Kontoplan'
type 55
key Escape
expect next-chart-escaped 'Nytt Vallkor - Kontoplan'
key alt+n
expect next-mapping-table 'Kopplingstabell' 60
key Return
expect next-year '^Kelvo Vallkor - .*2026-01-01-2026-12-31.*\[Start' 120

# Closing the program saves the closing and ends it.
# "Avsluta" is the file menu's last item.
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
