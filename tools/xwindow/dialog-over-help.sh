#!/usr/bin/env bash
# usage: dialog-over-help.sh VALLKOR OUT_DIR
# The help window left open behind the main window, as after F1 and a click back on the main window, and then the dialogs that the
# menu "Arkiv" opens over its place: "Programinställningar" and the guide's first page from "Nytt vallkor...". Each must show its
# page: a picture of a dialog that is black, or nearly so, fails.
set -uo pipefail
vallkor=$1 out=$2 size=1366x768 mode=wm
source "$(dirname "$0")/harness.sh"
start_screen
start_program "$vallkor"

# painted NAME: the picture of the step just taken is not black.
painted() {
    local picture mean
    picture=$out/screens/$(printf '%02d-%s' "$step" "$1").png
    mean=$(pngtopnm "$picture" 2>/dev/null | pamsumm -mean -brief 2>/dev/null)
    if [[ -n $mean ]] && awk -v mean="$mean" 'BEGIN { exit !(mean >= 64) }'; then
        log "ok   $1: the picture shows the dialog (mean brightness $mean)"
    else
        fail "$1: the picture of the dialog is black (mean brightness ${mean:-none}): $picture"
    fi
}

expect welcome 'Välkommen' || stop
key Escape
expect main-window '^Kelvo Vallkor - .*\[Min sida\]' || stop
key F1
expect help 'Hjälp$' || stop
help=$found
# A click on the main window beside the help puts the main window in front; the help stays open behind it.
eval "$(xdotool getwindowgeometry --shell "$help")"
xdotool mousemove $((X + WIDTH + (${size%x*} - X - WIDTH) / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.5
expect back-on-main '^Kelvo Vallkor - .*\[Min sida\]' || stop
xdotool search --onlyvisible --name 'Hjälp$' >/dev/null || { fail "the help window did not stay open behind the main window"; stop; }

key alt+a p
expect settings '^Programinställningar$' || stop
painted settings
key Escape
expect_another settings-closed '^Kelvo Vallkor - .*\[Min sida\]' || stop
key alt+a n
expect guide 'Välj företag' || stop
painted guide
key Escape
exit $((failures > 0))
