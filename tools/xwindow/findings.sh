#!/usr/bin/env bash
# usage: findings.sh VALLKOR SIE_FILE OUT_DIR [WIDTHxHEIGHT [wm|bare [paper|digital [board]]]]
# Starts the program on a virtual X screen, makes a closing of the SIE file's company and year through the guide as a person would,
# and walks the closing check: each row of its list chosen with the arrow keys, "Gå till" (Alt+T) pressed, and the window it leads
# to pictured with the field that holds the focus; a dialog that it opens is closed with Esc before the next row. OUT_DIR/steps.txt
# names the window of every row, OUT_DIR/screens holds the list before and the place after each "Gå till".
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1024x768} mode=${5:-wm} submission=${6:-paper} board=${7:-}
source "$(dirname "$0")/harness.sh"
rm -f "$out"/screens/*.png

# The company and the year as the file gives them (sie_fields, in its own encoding, with blanks or tabs between the fields).
field() { sie_fields "$sie" "$1" | head -1; }
org=$(field ORGNR | cut -d' ' -f1)
[[ $org == *-* ]] || org="${org:0:6}-${org:6}"
name=$(field FNAMN)
start=$(sie_fields "$sie" RAR 0 | sed -n 2p)
start="${start:0:4}-${start:4:2}-${start:6:2}"
# The company form as the guide's list words it, from the file's #FTYP: an economic association (a housing cooperative too) shares
# the type of an aktiebolag, which the import then tells apart by the same code; a limited partnership that of a trading partnership;
# a foundation that of a non-profit association. A file without the code, or with one of its own, is taken by its name.
case $(field FTYP | tr -d ' ' | tr '[:lower:]' '[:upper:]') in
AB | BAB | FAB | EGTS | EK | EKF | BRF | BF | SF | KHF | MB | OFB) kind='Aktiebolag, ekonomisk förening' ;;
HB | KB) kind='Handels-/kommanditbolag' ;;
E) kind='Enskild firma' ;;
I | S) kind='Ideell förening, stiftelse' ;;
*)
    case $name in
    *" HB" | *" KB") kind='Handels-/kommanditbolag' ;;
    *) kind='Aktiebolag, ekonomisk förening' ;;
    esac
    ;;
esac
# The guide takes the one file of its SIE folder.
folder=$work/sie
mkdir -p "$folder"
cp "$sie" "$folder/"
log "company $org \"$name\" ($kind) from $start"

start_screen
start_program "$vallkor"
# A screen lower than 768 or narrower than 1024 pixels is told, before the welcome, that the navigation bar hides: it is pictured and
# closed with OK.
for _ in $(seq 50); do
    [[ $(focused) =~ ^Kelvo\ Vallkor$|Välkommen ]] && break
    sleep 0.2
done
if [[ $(focused) =~ ^Kelvo\ Vallkor$ ]]; then
    sleep 0.5
    shoot 00-small-screen-note
    key Return
fi
expect welcome 'Välkommen' || stop
type KH
key alt+n
expect company 'Välj företag' || stop
type "$org"
key Tab
type "$name"
key Tab
# Its first word, in ASCII, which the drop-down's search finds at once.
type "${kind%%[ ,/]*}"
shoot "$(printf '%02d' "$step")-company-filled"
key Return
expect basics 'Grunduppgifter' || stop
key alt+f ctrl+a
type "$start"
# A digital submission is checked for more: the signers' details, the e-mail address of "Min sida".
if [[ $submission == digital ]]; then
    # Without the maker's service it asks whether to choose it all the same.
    key Tab alt+i
    expect offline '^Kelvo Vallkor$' || stop
    key alt+j
    # And then tells that the service is not to be reached.
    for _ in 1 2 3; do
        [[ $(focused) =~ Grunduppgifter ]] && break
        shoot "$(printf '%02d' "$step")-offline-note"
        key Return
        sleep 0.5
    done
    expect basics-digital 'Grunduppgifter' || stop
else
    key Tab alt+p
fi
key Return
expect chart-source 'Kontoplan enligt bokföringen' || stop
key Return
expect sie-files 'Välj SIE-fil$' || stop
key alt+b
expect folder 'mapp|Mapp|Bläddra' || stop
type "$folder"
key Return
# The folder dialog's own title names SIE files too: the page is the guide's.
expect sie-files-again 'Välj SIE-fil$' || stop
key Return
# A file's questions (its chart, accounts of its own) take their default answer.
for _ in $(seq 10); do
    title=$(focused)
    [[ $title =~ ^Kelvo\ Vallkor$ ]] && break
    [[ $title =~ Kontrollera\ kontoplan|Kopplingstabell ]] && break
    sleep 1
    [[ $(focused) == "$title" && ! $title =~ ^Kelvo\ Vallkor\ -\  ]] && { shoot "$(printf '%02d' "$step")-question"; key Return; }
done
expect imported '^Kelvo Vallkor$|Kontrollera kontoplan' 120 || stop
# The import's notes, one or more, each closed with Enter.
for _ in 1 2 3 4; do
    [[ $(focused) =~ ^Kelvo\ Vallkor$ ]] || break
    shoot "$(printf '%02d' "$step")-import-note"
    key Return
    sleep 1
done
expect check-chart 'Kontrollera kontoplan' 60 || stop
key Return
expect mapping-table 'Kopplingstabell' || stop
# Where accounts with balances lack a base account, the guide opens the table itself: it is saved as it stands, and the question
# whether to go on without them is answered yes.
if [[ $(focused) =~ ^Kopplingstabell: ]]; then
    key alt+s
    expect mapping-step 'steg 5: Kopplingstabell' || stop
    key Return
    sleep 1
    [[ $(focused) =~ ^Kelvo\ Vallkor$ ]] && { shoot "$(printf '%02d' "$step")-unmapped-question"; key alt+j; }
else
    key Return
fi
expect main-window '^Kelvo Vallkor - .*\[Start' 120 || stop
# With "board", two members under "Styrelse och kontakter" of "Grunduppgifter årsredovisning": Anna Berg signs, Per Al does not.
if [[ $board == board ]]; then
    click 132 267
    expect board '^Kelvo Vallkor - .*\[Start - Grunduppgifter årsredovisning\]' || stop
    for member in 'Anna Berg' 'Per Al'; do
        key alt+n
        expect new-contact 'Styrelse och kontakter' || stop
        type "${member% *}"
        key Tab
        type "${member#* }"
        key Tab Tab Tab
        key Down Down
        sleep 0.5
        [[ $member == 'Per Al' ]] && key alt+r
        shoot "$(printf '%02d' "$step")-member"
        key alt+o
        expect board-again '^Kelvo Vallkor - .*\[Start - Grunduppgifter årsredovisning\]' || stop
    done
fi

# The report, made from the closing's figures, so that its findings are there too.
key ctrl+shift+aring
expect annual-report-first-visit 'Skapa årsredovisning|Skapa standarddokument' || stop
if [[ $(focused) =~ Skapa\ årsredovisning ]]; then
    key Return
    expect documents 'Skapa standarddokument' || stop
fi
key alt+s
expect annual-report '^Kelvo Vallkor - .*\[Årsredovisning' 60 || stop

# Row by row through the check's list, until the arrow keys reach no new row. A click on the first row puts the focus in the list.
previous=
for row in $(seq 0 60); do
    key F11
    expect "check-$row" 'Vallkorskontroll' || stop
    click 560 139
    key ctrl+Home
    for _ in $(seq "$row"); do xdotool key Down; done
    sleep 0.5
    list="$out/screens/$(printf '%02d' "$step")-check-$row.png"
    shoot "$(printf '%02d' "$step")-check-$row"
    sum=$(md5sum <"$list" | cut -d' ' -f1)
    [[ $sum == "$previous" ]] && { log "the list ends before row $row"; break; }
    previous=$sum
    key alt+t
    sleep 2
    title=$(focused)
    shoot "$(printf '%02d' "$step")-goto-$row"
    log "row $row: \"Gå till\" leads to \"$title\""
    # A dialog that it opened closes; the main window stays where it was led.
    for _ in 1 2; do
        [[ $(focused) =~ ^Kelvo\ Vallkor\ -\  ]] && break
        key Escape
        sleep 0.5
    done
done

key alt+a
sleep 1
key Up Return
for _ in $(seq 150); do
    kill -0 "$program" 2>/dev/null || break
    [[ $(focused) =~ ^Kelvo\ Vallkor$ ]] && key Return
    sleep 0.2
done
((failures == 0)) && log "all steps passed ($size, $mode)"
((failures == 0))
