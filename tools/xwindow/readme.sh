#!/usr/bin/env bash
# usage: readme.sh VALLKOR EXAMPLE_SIE OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# It runs on the example's file only (examples/Bjorkangen2025.se): its steps expect the example's company, figures and findings,
# and another company's file stops it at once with a message (findings.sh walks any company's file).
# The README's sentences that the other walks leave, in the real window: the appendix list's "Sök:", a difference in "Kassa och
# bank" booked with the header's "Föreslå transaktion" and 6570 on the empty row, "Boka årets resultat" on what it changed, the
# whole report previewed from the tree's top row, a dividend in "Resultatdisposition", and the exports of balances and bookkeeping
# orders, each message naming its file. Each step waits for the window that it must lead to, and OUT_DIR/screens gets a picture of
# each.
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1366x768} mode=${5:-wm}
source "$(dirname "$0")/harness.sh"
example_file_only "$sie"
start_screen
start_program "$vallkor"
main='^Kelvo Vallkor - .*\['
box='^Kelvo Vallkor$'
# title_cut PICTURE Y: "yes" when the report tree's row around Y, in the screen's picture (a PNM file of any depth), ends its title in the "..."
# that the tree writes where it cuts a title, three dots on the line the letters stand on, "no" when the title ends in a letter, and
# nothing when the row holds no text.
title_cut() {
    pamcut -left 14 -top $(($2 - 9)) -width 320 -height 16 "$1" 2>/dev/null | pamtopnm -plain 2>/dev/null | awk '
        NR == 1 { next }
        NR == 2 { width = $1; next }
        NR == 3 { dark = 500 * $1 / 255; next }
        { for (field = 1; field <= NF; ++field) value[count++] = $field }
        END {
            # The rows of each column that the text darkens, and the last column that it darkens.
            last = -1
            for (pixel = 0; 3 * pixel + 2 < count; ++pixel)
                if (value[3 * pixel] + value[3 * pixel + 1] + value[3 * pixel + 2] < dark) {
                    x = pixel % width
                    ++rows[x]
                    if (x > last) last = x
                }
            if (last < 0) exit
            # From the end back to the first column that a letter darkens from top to bottom: the dots that stand apart before it.
            dots = 0
            for (x = last; x >= 0 && rows[x] <= 2; --x)
                if (rows[x] > 0 && (x == last || rows[x + 1] == 0)) ++dots
            print (dots >= 3 ? "yes" : "no")
        }'
}
# expect_box NAME TEXT: a box with that text, judged by its picture's window title and logged with the text the step expects. A box
# is a window of its own, also where it follows one of the same title.
expect_box() {
    expect_another "$1" "$box" && log "     (the box should say: $2)"
}

new_example_closing "$sie"

# 4. "Vallkor", "Bilagor": "Sök:" finds an appendix by the start of its title, and Enter opens it; the header's places are the
# screen's own, the same at every size. "Tillbaka" (Alt+Left) leads back to the list.
key alt+b
key v
key b
expect appendices '\[Vallkor - Bilagor\]' || stop
xdotool mousemove 815 96 click 1
sleep 0.5
type Kund
key Return
expect appendix-found '\[Kundfordringar\]'
key alt+Left
expect appendices-again '\[Vallkor - Bilagor\]' || stop
# "Kassa och bank", found the same way: the counted cash leaves a "Diff" of 200,00, which the button without a caption right of
# "Åtgärder" books as a closing transaction with 1910 in credit; 6570 on the empty row, and "Spara".
xdotool mousemove 815 96 click 1
sleep 0.5
type Kassa
key Return
expect cash-and-bank 'Kassa och bank' || stop
type 'Kassaräkning 31/12'
key Tab
type 4800
key Tab
expect difference 'Kassa och bank'
xdotool mousemove 1063 96 click 1
expect proposal '^Vallkorstransaktion$' || stop
# The empty row's account, under 1910.
click 44 196
type 6570
key Return
expect proposal-filled '^Vallkorstransaktion$'
key alt+s
expect difference-booked 'Kassa och bank'
# "Vallkorstransaktioner" (Ctrl+T) lists it, and "Boka årets resultat" books what it changed: 200,00 on 8999 and 2099.
key ctrl+t
expect transactions 'Vallkorstransaktioner' || stop
key alt+o
expect result-proposal '^Vallkorstransaktion$' || stop
key alt+s
expect result-booked 'Vallkorstransaktioner'

# 5. The report: "Förhandsgranska..." from the tree's top row shows the whole report, page after page ("av" more than one).
key ctrl+shift+aring
expect report-first-visit 'Skapa årsredovisning' || stop
key Return
expect report-documents 'Skapa standarddokument' || stop
key alt+s
expect report "$main" 60 || stop
# 10. The tree's titles that its width cuts are shown whole while the mouse rests on them, and a title that it shows whole gets no
# tip: "Not 3  Inventarier, verktyg och installationer", which the tree cuts on the smaller screens, and whether it does on a larger
# one hangs on the fonts' widths.
tree_y=561
shoot_screen "$(printf '%02d' "$step")-tree-title"
cut=$(title_cut "$work/screen.pnm" "$tree_y")
xdotool mousemove 200 "$tree_y"
sleep 0.3
xdotool mousemove 210 "$tree_y"
sleep 1.5
shoot_screen "$(printf '%02d' "$step")-tree-title-tip"
tip_y=
read -r _ tip_x tip_y tip_width _ < <(popups | tail -n 1)
if [[ $cut == yes ]]; then
    if [[ -n $tip_y ]] && ((tip_y > tree_y - 20 && tip_y < tree_y + 5 && tip_x + tip_width <= ${size%x*})); then
        log "ok   the document's cut title stands whole over it, ${tip_width} pixels wide from x = $tip_x"
    else
        fail "no tip over the document's cut title (windows without a frame: $(popups | paste -sd '|'))"
    fi
elif [[ $cut == no ]]; then
    if [[ -z $tip_y ]]; then
        log "ok   the document's title stands whole in the tree, with no tip over it"
    else
        fail "a tip over a title that the tree shows whole: $(popups | paste -sd '|')"
    fi
else
    fail "the tree's row at y = $tree_y could not be read in its picture"
fi
xdotool mousemove 5 $((${size#*x} - 5))
key Up
expect report-top-row '\[Årsredovisning'
key alt+odiaeresis
expect whole-report 'Förhandsgranskning' 60
key alt+s
expect after-preview '\[Årsredovisning'
# "Med utdelning" in "Resultatdisposition", the eighth row under the top one, and the dividend typed in the value of "Utdelas till
# aktieägarna", which the table's right column holds at the screen's right edge: "Balanseras i ny räkning" takes it off.
key Down Down Down Down Down Down Down Down
expect appropriation '\[Årsredovisning'
key alt+t F4
sleep 0.5
key Down Return
expect with-dividend '\[Årsredovisning'
key alt+e
expect dividend-edit '\[Årsredovisning' &&
    log "     (the keyboard should stand in the table's heading, above \"Till årsstämmans förfogande står:\")"
xdotool mousemove $((${size%x*} - 60)) 381 click 1
sleep 0.4
type 100000
key Return alt+g
expect dividend-typed '\[Årsredovisning' &&
    log "     (the page should show: Utdelas till aktieägarna 100 000, Balanseras i ny räkning 1 039 123, after the bank costs)"

# 7. "Arkiv", "Exportera": the balances as SIE 1 and the closing transactions as bookkeeping orders; each file dialog starts in the
# print centre's folder, and each message names the file and what it holds.
key alt+a
sleep 1
key e
sleep 0.5
key s
expect sie1-file 'Export av SIE, kontoplan med saldo' || stop
key Return
expect_box sie1-done 'Export av SIE, kontoplan med saldo är klar. Filen: ... Kontoplan och saldon, inga verifikationer.'
key Return
key alt+a
sleep 1
key e
sleep 0.5
key o
expect orders-file 'Export av Bokföringsorder' || stop
key Return
expect_box orders-mark 'Ska bokföringsorder markeras som exporterade?'
key Return
expect_box orders-done 'Export av Bokföringsorder är klar. Filen: ... 2 verifikationer.'
key Return
for file in Vallkor.se 'BokOrder_Björkängens Cykel AB_2025-12-31.si'; do
    found=$(find "$HOME" -name "$file" 2>/dev/null | head -n 1)
    [[ -n $found ]] && log "ok   $file written in $(dirname "${found#"$HOME"/}")" || fail "no file $file"
done

key alt+a
sleep 1
key Up Return
for _ in $(seq 150); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
((failures == 0)) && log "all steps passed ($size, $mode)"
((failures == 0))
