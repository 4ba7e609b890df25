# Shared by the real-window scripts beside it, which source it once they have set `out` (a folder of their own, with `screens`
# in it), `size` (WIDTHxHEIGHT) and `mode` (wm, with a window manager, or bare). Each step's line goes to OUT/steps.txt.
failures=0
step=0
log() { echo "$*" | tee -a "$out/steps.txt"; }
fail() {
    log "FAIL: $*"
    failures=$((failures + 1))
}

# What the run starts is ended, last first, when the script ends, and its work folder goes.
work=$(mktemp -d)
pids=()
finish() {
    for ((index = ${#pids[@]} - 1; index >= 0; --index)); do
        kill "${pids[index]}" 2>/dev/null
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
    xwd -silent -id "$window" 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$out/screens/$1.png" 2>/dev/null
}
# The whole screen, with an open menu.
shoot_screen() { xwd -silent -root 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$out/screens/$1.png" 2>/dev/null; }

# expect NAME TITLE_PATTERN [SECONDS]: waits until the window with the focus has that title, then takes its picture.
expect() {
    local name=$1 pattern=$2 seconds=${3:-30} title=
    step=$((step + 1))
    for _ in $(seq $((seconds * 5))); do
        title=$(focused)
        [[ $title =~ $pattern ]] && break
        sleep 0.2
    done
    sleep 0.5
    title=$(focused)
    name=$(printf '%02d-%s' "$step" "$name")
    shoot "$name"
    if [[ $title =~ $pattern ]]; then
        log "ok   $name: \"$title\" has the focus"
        return 0
    fi
    fail "$name: the focus is on \"$title\", not on a window titled /$pattern/ (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd '|'))"
    return 1
}

# new_example_closing SIE_FILE: from the welcome dialog through the guide, as the README's first steps go, to the main window with
# the new closing of the example company open. Stops the run where a window does not come.
new_example_closing() {
    local sie=$1
    # 1. The welcome dialog: initials typed at once are the signature.
    expect welcome 'Välkommen' || stop
    type KH
    key alt+n
    # 2. The company, the year and the SIE file.
    expect company 'Välj företag' || stop
    type 559999-0016
    key Tab
    type 'Björkängens Cykel AB'
    key Tab
    type Aktiebolag
    key Return
    # A new company has no earlier closing, so the guide goes straight to the year.
    expect basics 'Grunduppgifter' || stop
    key alt+f ctrl+a
    type 2025-01-01
    key Tab alt+p
    key Return
    expect chart-source 'Kontoplan enligt bokföringen' || stop
    key Return
    expect sie-files 'SIE' || stop
    key alt+b
    expect folder 'mapp|Mapp|Bläddra' || stop
    type "$(dirname "$sie")"
    key Return
    expect sie-files-again 'SIE' || stop
    # The folder holds the one file, chosen already.
    key Return
    # The import asks nothing of a file that matches the company; the two tables are offered for a look, and Enter goes on.
    expect imported '^Kelvo Vallkor$' 120 || stop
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
# the program read the map after it was taken back and lost the letter, so such a letter goes alone, with time for the map.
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
        xdotool type --delay 250 -- "$ch"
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
