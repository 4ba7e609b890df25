# Shared by the real-window scripts beside it, which source it once they have set `vallkor` (the program), `out` (a folder of their
# own), `size` (WIDTHxHEIGHT) and `mode` (wm, with a window manager, or bare). Each step's line goes to OUT/steps.txt, emptied here,
# and each picture to OUT/screens; `out` becomes a full path.
# The pictures are vallkor_xshot's, built beside the program: xwd, once the screen has windows of more than one colormap, reads a
# window through those that stand over its place, and gave a dialog over the place of a covered window of the program's in black.
shooter=$(dirname "$(realpath "$vallkor")")/vallkor_xshot
if [[ ! -x $shooter ]]; then
    echo "$(basename "$0") takes its pictures with vallkor_xshot beside the program, and $shooter is not there: build the target" \
        "vallkor_xshot." >&2
    exit 1
fi
mkdir -p "$out/screens"
out=$(realpath "$out")
rm -f "$out/steps.txt"
failures=0
step=0
log() { echo "$*" | tee -a "$out/steps.txt"; }
fail() {
    log "FAIL: $*"
    failures=$((failures + 1))
}

# What the run starts is ended, last first, when the script ends, and its work folder goes. The program saves and closes at the
# signal, as at a logout; one that a box holds is stopped after ten seconds.
work=$(mktemp -d)
pids=()
finish() {
    for ((index = ${#pids[@]} - 1; index >= 0; --index)); do
        kill "${pids[index]}" 2>/dev/null
        for _ in $(seq 100); do
            kill -0 "${pids[index]}" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "${pids[index]}" 2>/dev/null
        wait "${pids[index]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap finish EXIT

# A screen of its own, with a private home folder that nothing was ever opened from, and nothing from the caller's desktop.
start_screen() {
    exec 7>"$work/display"
    Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$(head -1 "$work/display")
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
    export XDG_RUNTIME_DIR=$work/run LANG=C.UTF-8
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    if [[ $mode == wm ]]; then
        openbox --sm-disable >"$work/wm.log" 2>&1 &
        pids+=($!)
        sleep 1
    fi
}

# start_program VALLKOR: the program on that screen, its output in OUT/program.log; `program` is its process.
start_program() {
    "$1" >"$out/program.log" 2>&1 &
    program=$!
    pids+=($program)
}

# The title of the top-level window that holds the keyboard focus; empty when the focus is nowhere.
focused() {
    local window
    window=$(xdotool getwindowfocus 2>/dev/null) || return
    xdotool getwindowname "$window" 2>/dev/null
}

# shoot NAME [WINDOW]: a picture of the window with the focus, or of the one named, in OUT/screens/NAME.png.
shoot() {
    local window=${2:-}
    [[ -n $window ]] || window=$(xdotool getwindowfocus 2>/dev/null) || return
    "$shooter" "$window" "$out/screens/$1.png" 2>/dev/null
}
# The program's windows that stand on the screen, bottom first: "ID X Y WIDTH HEIGHT". With `frameless`, only those without a frame
# of the window manager (menus, drop-down lists, tips).
shown_windows() {
    local window depth=' '
    [[ ${1:-} == frameless ]] && depth='^     0x'
    for window in $(xwininfo -root -tree 2>/dev/null | grep -E "${depth}.*\(\"vallkor\" \"vallkor\"\)" | grep -v ' 1x1+' |
        tac | awk '{print $1}'); do
        xwininfo -id "$window" 2>/dev/null | awk -v id="$window" '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
            /Width:/ {w = $2} /Height:/ {h = $2} /Map State: IsViewable/ {shown = 1} END {if (shown) print id, x, y, w, h}'
    done
}
popups() { shown_windows frameless; }
# The whole screen, with an open menu or a tip, also in WORK/screen.pnm.
shoot_screen() {
    "$shooter" 0 "$work/screen.ppm" 2>/dev/null && mv "$work/screen.ppm" "$work/screen.pnm" &&
        pnmtopng "$work/screen.pnm" >"$out/screens/$1.png" 2>/dev/null
}

# expect NAME TITLE_PATTERN [SECONDS]: waits until the window with the focus has that title, then takes its picture; `found` is that
# window. A pattern that the window before also matches is met at once, before a loaded program has taken the key that closes that
# window, and the keys sent next go to the closing window and are lost with it: a step's pattern names its own window alone.
found=
expect() {
    local name=$1 pattern=$2 seconds=${3:-30} title= window= previous=${unlike-}
    step=$((step + 1))
    for _ in $(seq $((seconds * 5))); do
        window=$(xdotool getwindowfocus 2>/dev/null) && title=$(xdotool getwindowname "$window" 2>/dev/null) || title=
        [[ $title =~ $pattern && $window != "$previous" ]] && break
        sleep 0.2
    done
    sleep 0.5
    window=$(xdotool getwindowfocus 2>/dev/null) && title=$(xdotool getwindowname "$window" 2>/dev/null) || title=
    name=$(printf '%02d-%s' "$step" "$name")
    shoot "$name"
    if [[ $title =~ $pattern && $window != "$previous" ]]; then
        found=$window
        log "ok   $name: \"$title\" has the focus"
        return 0
    fi
    found=
    local which="a window titled /$pattern/"
    [[ -n $previous && $window == "$previous" ]] && which="a new window titled /$pattern/ (this one is the step before's)"
    fail "$name: the focus is on \"$title\", not on $which (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd '|'))"
    return 1
}
# expect_another NAME TITLE_PATTERN [SECONDS]: as expect, for a new window whose title the window found by the step before also has,
# as a box after a box: it waits until that window has gone from the focus.
expect_another() { unlike=$found expect "$@"; }

# sie_fields SIE_FILE LABEL [FIRST]: the fields of the file's first #LABEL line (whose first field is FIRST, where that is given), one
# a line, read in the file's own encoding (UTF-8 where its bytes are that, Windows-1252 where the file says so with #FORMAT ANSI, else
# code page 437) as the format has them: parted by blanks or tabs, a quoted field with its blanks and its escaped quotes and
# backslashes.
sie_fields() {
    local encoding=CP437
    if iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; then
        encoding=UTF-8
    elif grep -aEq '^#FORMAT[[:blank:]]+ANSI' "$1"; then
        encoding=WINDOWS-1252
    fi
    iconv -f "$encoding" -t UTF-8 "$1" 2>/dev/null | tr -d '\r' | awk -v label="#$2" -v first="${3-}" -v wanted="${3+1}" '
        $1 != label || (wanted && $2 != first) { next }
        {
            rest = substr($0, index($0, $1) + length($1)); field = ""; quoted = 0; open = 0
            for (i = 1; i <= length(rest); i++) {
                c = substr(rest, i, 1)
                if (quoted) {
                    if (c == "\\" && i < length(rest)) { field = field substr(rest, ++i, 1); continue }
                    if (c == "\"") { quoted = 0; continue }
                    field = field c
                } else if (c == " " || c == "\t") {
                    if (open) { print field; field = ""; open = 0 }
                } else {
                    open = 1
                    if (c == "\"") quoted = 1; else field = field c
                }
            }
            if (open) print field
            exit
        }'
}

# example_file_only SIE_FILE: a walk that goes on from new_example_closing expects the example's company, its figures and its
# findings, so it runs on the example's file (examples/Bjorkangen2025.se, 559999-0016) only. Another company's file ends the run at
# once with a message, before the screen starts: findings.sh walks any company's file.
example_file_only() {
    local number
    number=$(sie_fields "$1" ORGNR | head -1)
    [[ ${number//-/} == 5599990016 ]] && return 0
    local company="is of $number"
    [[ -n $number ]] || company="has no #ORGNR line"
    log "$(basename "$0") runs on the example's file only (examples/Bjorkangen2025.se, 559999-0016 Björkängens Cykel AB): $1" \
        "$company. tools/xwindow/findings.sh walks any company's file."
    exit 1
}

# new_example_closing SIE_FILE: from the welcome dialog through the guide, as the README's first steps go, to the main window with
# the new closing of the example company open. Stops the run where a window does not come.
new_example_closing() {
    guide_company 'Björkängens Cykel AB'
    key alt+f ctrl+a
    type 2025-01-01
    key Tab
    guide_sie_file "$1"
    # The import asks nothing of a file that matches the company.
    guide_to_main_window
}

# guide_company NAME [ORGANISATION_NUMBER]: the welcome dialog, with the initials typed at once as the signature, and the guide's
# company of that name and number (559999-0016, the example's), up to "Grunduppgifter", where the year is the caller's.
guide_company() {
    expect welcome 'Välkommen' || stop
    type KH
    key alt+n
    expect company 'Välj företag' || stop
    type "${2:-559999-0016}"
    key Tab
    type "$1"
    key Tab
    type Aktiebolag
    key Return
    # A new company has no earlier closing, so the guide goes straight to the year.
    expect basics 'Grunduppgifter' || stop
}

# guide_sie_file SIE_FILE: from "Grunduppgifter" to the SIE file chosen from a folder of the run's that holds it alone, wherever the
# file lies; the import's questions, if any, are the caller's.
guide_sie_file() {
    local folder=$work/guide-sie
    mkdir -p "$folder"
    cp "$1" "$folder/"
    key alt+p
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
    # The folder holds the one file, chosen already.
    key Return
}

# guide_to_main_window: the import's two tables, offered for a look, each left with Enter, to the main window.
# The box follows the SIE file's page, or a question of the import in a box of its own title.
guide_to_main_window() {
    expect_another imported '^Kelvo Vallkor$' 120 || stop
    key Return
    expect check-chart 'Kontrollera kontoplan' 60 || stop
    key Return
    expect mapping-table 'Kopplingstabell' || stop
    key Return
    expect main-window '^Kelvo Vallkor - .*\[Start' 120 || stop
}

# A key that the keyboard map lacks (Ctrl+Skift+Å) is mapped for the press and taken back after the delay: give the program time to
# read the map, as for such a letter below.
key() {
    case "$*" in
    *aring* | *adiaeresis* | *odiaeresis*) xdotool key --delay 300 "$@"; sleep 0.5 ;;
    *) xdotool key --delay 80 "$@"; sleep 0.3 ;;
    esac
}
# A letter that the keyboard map lacks (å, ö) is typed by a key that xdotool maps for it and takes back after the delay: under load
# the program read the map after it was taken back and lost the letter, so such a letter goes alone, with time for the map. X reads
# a key that carries one letter as its small letter, and as its capital with Shift: xdotool maps a capital (Å, Ö) alone and presses
# no Shift, which typed "ödmans åkeri" for "Ödmans Åkeri", so a capital is its small letter's key pressed with Shift.
type() {
    local LC_ALL=C.UTF-8 text=$1 run= ch i
    for ((i = 0; i < ${#text}; i++)); do
        ch=${text:i:1}
        if [[ $ch == [[:print:]] && $(printf '%d' "'$ch") -lt 128 ]]; then
            run+=$ch
            continue
        fi
        [[ -z $run ]] || xdotool type --delay 40 -- "$run"
        run=
        if [[ ${ch,,} != "$ch" ]]; then
            xdotool key --delay 250 "shift+$(printf 'U%04X' "'${ch,,}")"
        else
            xdotool type --delay 250 -- "$ch"
        fi
        sleep 0.3
    done
    [[ -z $run ]] || xdotool type --delay 40 -- "$run"
    sleep 0.2
}
# click X Y [BUTTON]: a click at that place of the window with the focus.
click() { xdotool mousemove --window "$(xdotool getwindowfocus)" "$1" "$2" click "${3:-1}"; sleep 0.4; }
stop() {
    log "stopped at step $step"
    exit 1
}
