#!/usr/bin/env bash
# usage: working-day.sh VALLKOR EXAMPLE_SIE OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# It runs on the example's file only (examples/Bjorkangen2025.se): its steps expect the example's company, figures and findings,
# and another company's file stops it at once with a message (findings.sh walks any company's file).
# What a day's work asks of the window, after the five minutes: a filled appendix row that is removed only after its question, on
# both roads to the command; "Ny bilaga" on an appendix that the closing check's "Gå till" opened, with the error gone from the
# check, and "Tillbaka" from the check to the appendices that the user came from; the signatures' place and date typed with Enter between them and every caption kept; the check's keys; the menus' keys;
# the report's preview on the screen; a fiscal year of 24 months named where it is typed and in the check; the statement template
# after a PDF; the SIE 4 export's message naming its file; the welcome dialog in the middle of the screen at the first start and the
# next; and the account analysis and "Visa resultat" closed by Esc and "Stäng". Each step waits for the window that it must lead to, and OUT_DIR/screens
# gets a picture of each.
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1366x768} mode=${5:-wm}
source "$(dirname "$0")/harness.sh"
example_file_only "$sie"
start_screen
start_program "$vallkor"
main='^Kelvo Vallkor - .*\['
box='^Kelvo Vallkor$'
screen_height=${size#*x}

# shoot_popup NAME: the menu or drop-down list that is open, which has no frame of its own.
shoot_popup() {
    local popup
    popup=$(popups | tail -n 1 | cut -d ' ' -f 1)
    [[ -n $popup ]] && shoot "$(printf '%02d' "$step")-$1" "$popup"
}
# expect_box NAME TEXT: a box with that text, judged by its picture's window title and logged with the text the step expects.
expect_box() {
    expect "$1" "$box" && log "     (the box should say: $2)"
}

# expect_centred NAME: the window with the focus stands in the middle of the screen, as over the main window that fills it.
expect_centred() {
    local x y width height dx dy
    read -r x y width height < <(xwininfo -id "$(xdotool getwindowfocus)" | awk '/Absolute upper-left X/ {x = $4}
        /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    dx=$((x + width / 2 - ${size%x*} / 2)) dy=$((y + height / 2 - screen_height / 2))
    if ((${dx#-} <= 40 && ${dy#-} <= 40)); then
        log "ok   $1 stands in the middle of the screen, at $x,$y"
    else
        fail "$1 stands at $x,$y (${width}x$height), $dx,$dy from the middle of the screen"
    fi
}
# closes NAME TITLE KEY: KEY closes the window of that title, which leaves the screen, and the main window has the keyboard again.
closes() {
    key "$3"
    expect "$1" "$main"
    if xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; then
        fail "$1: the window \"$2\" is still on the screen after $3"
    else
        log "ok   $1: $3 closed \"$2\""
    fi
}

# The first start: the welcome dialog stands in the middle of the main window, which fills the screen.
expect first-welcome 'Välkommen' || stop
expect_centred first-welcome
new_example_closing "$sie"

# 1. "Kassa och bank" from the appendix list; a row typed under "Kassa", then removed with Ctrl+Delete and with the right mouse
# button's "Ta bort rad ...": both ask, and "Nej", the default, keeps the row.
key alt+b
key v
key b
expect appendices '\[Vallkor - Bilagor\]' || stop
key Down Down Down Down Down Down ctrl+l
expect cash-and-bank 'Kassa och bank' || stop
type 'Kassaräkning 31/12'
key Tab
type 4800
key Tab Up
key ctrl+Delete
expect_box row-question-key 'Raden innehåller uppgifter. Ska den tas bort?'
key Return
expect row-kept-key 'Kassa och bank'
# The menu from the keyboard, at the cell; "Ta bort rad ..." is the fourth item from its end.
key Menu
sleep 0.5
shoot_popup row-menu
key Up Up Up Up Return
expect_box row-question-menu 'Raden innehåller uppgifter. Ska den tas bort?'
key Return
expect row-kept-menu 'Kassa och bank'
# 5. Ctrl+A in a cell whose text the cursor's arrival selected selects it, and the page stays; a second Ctrl+A opens the chart.
key shift+Tab
key ctrl+a
expect ctrl-a-selects 'Kassa och bank'
key ctrl+a
expect ctrl-a-again-chart 'Kontoplan och saldon'

# The program ends and starts again, so that no appendix list stands behind the appendix that "Gå till" opens.
key alt+a
sleep 1
key Up Return
for _ in $(seq 150); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
start_program "$vallkor"
expect welcome-again 'Välkommen' || stop
expect_centred welcome-again
# 5. Enter in the signature presses the default button, "Hjälp"; Esc closes the help.
key Return
expect welcome-help 'Hjälp'
key Escape
expect welcome-after-help 'Välkommen' || stop
# "Öppna senast sparade vallkor", the link over the buttons.
click 228 131
expect reopened "$main" 60 || stop

# 4. The closing check: the list has the keyboard, Down goes to the first finding and leaves the filter, and Enter on the second,
# the standard income that no appendix computes, does what its "Gå till" does.
key F11
expect check "$main" || stop
# 10. Texts that the list's columns cut are shown whole while the mouse rests on them: the second finding's "Text", cut on the
# smaller screen and whole on the larger, where no tip comes. The screen's own places (the column begins 43 per cent into the list).
xdotool mousemove $((323 + (${size%x*} - 336) * 43 / 100 + 100)) 179
sleep 0.3
xdotool mousemove $((323 + (${size%x*} - 336) * 43 / 100 + 120)) 179
sleep 1.5
shoot_screen "$(printf '%02d' "$step")-check-text-tip"
tip_y=
read -r _ tip_x tip_y tip_width _ < <(popups | tail -n 1)
if ((${size%x*} >= 1920)); then
    if [[ -z $tip_y ]]; then
        log "ok   the finding's text stands whole, without a tip"
    else
        fail "a tip over a text that stands whole: $(popups | paste -sd '|')"
    fi
elif [[ -n $tip_y ]] && ((tip_y > 165 && tip_y < 190 && tip_x + tip_width <= ${size%x*})); then
    log "ok   the finding's whole text stands over it on the screen, ${tip_width} pixels wide from x = $tip_x"
else
    fail "no tip on the screen over the finding's cut text (windows without a frame: $(popups | paste -sd '|'))"
fi
xdotool mousemove 5 $((screen_height - 5))
key Down
expect check-first-finding 'Vallkorskontroll'
key Down Return
expect check-go-to '\[Periodiseringsfonder\]' || stop
# 2. "Ny bilaga" there: the dialog offers "Underbilaga" under this appendix; the form that the finding asks for is ticked, and "OK".
key alt+n
expect new-appendix 'Skapa ny bilaga' || stop
click 307 105
shoot "$(printf '%02d' "$step")-new-appendix-ticked"
key alt+o
expect new-form 'Beräkning av skattepliktig schablonintäkt' 30
key F11
expect check-after-new-form 'Vallkorskontroll'
# 5. "Tillbaka" (Alt+Left) leads back the way the user came: to the form just made, to the list that "Ny bilaga" opened behind
# its dialog, and to the appendix that "Gå till" opened, with "Bilagor" chosen in the navigation tree; and F11 again.
key alt+Left
expect back-to-new-form 'Beräkning av skattepliktig schablonintäkt'
key alt+Left
expect back-to-list '\[Vallkor - Bilagor\]'
key alt+Left
expect back-to-go-to '\[Periodiseringsfonder\]'
key F11
expect check-again 'Vallkorskontroll'

# 3. The report, and in "Underskrifter" the place and the date, Enter between them; the captions stay, and Esc gives back a value
# being typed. The document is the tree's last.
key ctrl+shift+aring
expect report-first-visit 'Skapa årsredovisning' || stop
key Return
expect report-documents 'Skapa standarddokument' || stop
key alt+s
expect report "$main" 60 || stop
key End
key alt+e
expect signatures-edit '\[Årsredovisning'
type Uppsala
key Return
type 2026-03-15
key Return
expect signatures-typed '\[Årsredovisning'
type X
key Escape
expect signatures-escaped '\[Årsredovisning'
key alt+g
expect signatures-reviewed '\[Årsredovisning'
# 5. "Expandera alla" keeps the chosen document.
key alt+l
expect expanded-keeps-document '\[Årsredovisning'
# 7. The preview stands on the screen with its buttons.
key alt+odiaeresis
expect preview 'Förhandsgranskning' 60
if preview=$(xdotool getwindowfocus); then
    bottom=$(xwininfo -id "$preview" | awk '/Absolute upper-left Y/ {y = $4} /Height:/ {h = $2} END {print y + h}')
    if ((bottom <= screen_height)); then
        log "ok   the preview ends at y = $bottom of $screen_height"
    else
        fail "the preview ends at y = $bottom, below the screen's $screen_height"
    fi
fi
# "Stäng" (Alt+S) closes it, and the page stands at the zoom it had.
key alt+s
expect after-preview '\[Årsredovisning'
before=$(printf '%02d-expanded-keeps-document.png' $((step - 2))) after=$(printf '%02d-after-preview.png' "$step")
if cmp -s "$out/screens/$before" "$out/screens/$after"; then
    log "ok   the page after the preview is as before it"
else
    fail "the page after the preview differs from the one before it ($before, $after)"
fi

# 5. The file menu: each item has its own key.
key alt+a
sleep 1
shoot_popup file-menu
key Escape Escape

# 6. "Grunduppgifter": a year of 24 months is named as it is typed, and by the check.
key alt+b
key t
key g
expect basic-data '\[Start - Grunduppgifter\]' || stop
key alt+adiaeresis Tab ctrl+a
type 2026-12-31
key Tab
expect_box long-year 'Räkenskapsåret 2025-01-01 - 2026-12-31 omfattar 24 månader. ...'
key Return
key F11
expect check-long-year 'Vallkorskontroll'
key F2
key alt+b
key t
key g
expect basic-data-again '\[Start - Grunduppgifter\]'
key alt+adiaeresis Tab ctrl+a
type 2025-12-31
key Tab
expect basic-data-mended '\[Start - Grunduppgifter\]'

# 8. The balance sheet's template, before and after the annual report is saved as PDF from the print centre: öre both times.
key ctrl+i
expect balance-template '\[Start - Balansräkningsmall\]'
key ctrl+shift+p
expect print-centre 'Utskriftscentral' || stop
key Down Down Down Down Down Down space alt+p
expect pdf-file 'Utskrift till PDF-fil' 60
key Return
expect_box pdf-saved "Filen '...' är skapad."
key Return
key Escape
expect balance-template-after-pdf '\[Start - Balansräkningsmall\]'

# 9. The SIE 4 export: the file dialog starts in the documents folder, and the message names the file and its vouchers.
key alt+a
sleep 1
key e
sleep 0.5
key 4
expect sie4-file 'Export av alla transaktioner' || stop
key Return
expect_box sie4-done 'Export av alla transaktioner och kontoplan med saldo är klar. Filen: ... 200 verifikationer.'
key Return

# 10. The mapping table, where the base account's cell shows its number.
key ctrl+q
expect mapping-table 'Kopplingstabell'
# Enter goes through the row's field codes to the next account's base account, which shows its number first, as after a click.
key Return Return Return
shoot "$(printf '%02d' "$step")-mapping-enter-road"
# The next account's base account is longer than its cell.
click 440 135
shoot "$(printf '%02d' "$step")-mapping-long-base-account"
key Escape

# 11. The account analysis and "Visa resultat", windows beside the pages: Esc and "Stäng" (Alt+S) close them.
key ctrl+d
expect analysis '^Kontoanalys$' || stop
closes analysis-escape Kontoanalys Escape
key ctrl+d
expect analysis-again '^Kontoanalys$' || stop
closes analysis-close Kontoanalys alt+s
key alt+k
sleep 0.5
key i
expect result '^Visa resultat$' || stop
closes result-escape 'Visa resultat' Escape
key alt+k
sleep 0.5
key i
expect result-again '^Visa resultat$' || stop
closes result-close 'Visa resultat' alt+s

key alt+a
sleep 1
key Up Return
for _ in $(seq 150); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
((failures == 0)) && log "all steps passed ($size, $mode)"
((failures == 0))
