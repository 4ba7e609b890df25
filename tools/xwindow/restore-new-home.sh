#!/usr/bin/env bash
# usage: restore-new-home.sh VALLKOR VALLKOR_ATTACK OUT_DIR [WIDTHxHEIGHT]
# Moving to a new computer as a person does it: the example's closing is backed up elsewhere, and the program, started on a virtual
# X screen with a window manager and a home folder that it has never seen, restores the backup through "Arkiv", "Återställ
# säkerhetskopia..." and opens the closing from "Arkiv", "Öppna vallkor...", which must list it at once. Key presses come from
# outside the program; each step waits for the window title that it must lead to and checks that this window holds the keyboard
# focus. OUT_DIR/screens gets a picture of every window on the way.
set -uo pipefail
vallkor=$1 attack=$2 out=$3 size=${4:-1024x768}
source "$(dirname "$0")/harness.sh"
rm -f "$out"/screens/*.png

# The backup, made on the "old computer": a home and data folder of their own, below the work folder.
"$attack" archive "$work/old" >"$out/archive.log" 2>&1 || { log "FAIL: no backup could be made: $(cat "$out/archive.log")"; exit 1; }
archive=$work/old/Arkiv.PBU

# The new computer: a home folder with nothing in it, so that the data folder is the default one and nothing was ever opened.
mode=wm
start_screen
start_program "$vallkor"

# The welcome dialog: the signature, then none of its choices; the main window is empty.
expect welcome 'Välkommen' || stop
type KH
key Escape
expect empty-window '^Kelvo Vallkor - \[' || stop
main=$(xdotool getwindowfocus)
# "Arkiv", "Återställ säkerhetskopia...": all that the backup holds, from the file typed into the file dialog.
key alt+a
sleep 1
# The items are chosen by their places: the menu opens on "Nytt vallkor...", and "Återställ säkerhetskopia..." is four below it.
key Down Down Down Down
shoot_screen "$(printf '%02d' "$step")-menu-restore"
key Return
expect restore-what '^Kelvo Vallkor$' || stop
key Return
expect restore-file 'Välj säkerhetskopia att återställa' || stop
key ctrl+a
type "$archive"
key Return
# Whatever the restore asks on the way is answered with its default, until the main window has the focus again; the last box says
# how many closings it restored.
for round in $(seq 8); do
    sleep 2
    window=$(xdotool getwindowfocus 2>/dev/null)
    [[ $window == "$main" ]] && break
    step=$((step + 1))
    shoot "$(printf '%02d-restore-box-%d' "$step" "$round")"
    log "ok   restore box $round: \"$(focused)\""
    key Return
done
# "Arkiv", "Öppna vallkor...": the company that the backup brought and its closing are listed, the closing chosen; Enter opens it.
[[ $(xdotool getwindowfocus 2>/dev/null) == "$main" ]] || fail "the restore did not come back to the main window"
expect after-restore '^Kelvo Vallkor - \[' || stop
key alt+a
sleep 1
# "Öppna vallkor..." is the one below.
key Down
shoot_screen "$(printf '%02d' "$step")-menu-open"
key Return
expect open-dialog 'Kelvo Vallkor - Öppna' || stop
key Return
# A closing made without the program's windows has no file of OLE appendices, which the opening says; that box is taken with Enter.
for round in $(seq 4); do
    sleep 2
    [[ $(focused) == 'Kelvo Vallkor' ]] || break
    step=$((step + 1))
    shoot "$(printf '%02d-open-box-%d' "$step" "$round")"
    log "ok   box while opening $round: \"$(focused)\""
    key Return
done
expect opened '^Kelvo Vallkor - .*2025-01-01-2025-12-31' 120

# The program saves and ends.
key alt+a
sleep 1
key Up Return
for _ in $(seq 150); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$program" 2>/dev/null && fail "the program did not end (window: \"$(focused)\")"
((failures == 0)) && log "all steps passed ($size)"
((failures == 0))
