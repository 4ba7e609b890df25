#!/usr/bin/env bash
# usage: held-program.sh VALLKOR EXAMPLE_SIE OUT_DIR [WIDTHxHEIGHT [wm|bare]]
# The guide's road to a new closing with the program held for two seconds at each Enter, as a loaded machine holds a program that
# waits for its turn: the keys that follow reach the screen before the program has closed the window that Enter ends, and each step
# must wait for its own window, not for one that shares its title's words, or its keys are lost with the window that closes.
set -uo pipefail
vallkor=$1 sie=$(realpath "$2") out=$3 size=${4:-1366x768} mode=${5:-wm}
source "$(dirname "$0")/harness.sh"
eval "$(declare -f key | sed '1s/^key/key_at_once/')"
key() {
    if [[ $* == Return ]] && kill -STOP "$program" 2>/dev/null; then
        (
            trap 'kill -CONT "$program"; exit' TERM
            sleep 2 &
            wait
            kill -CONT "$program"
        ) &
        pids+=($!)
    fi
    key_at_once "$@"
}
start_screen
start_program "$vallkor"
new_example_closing "$sie"
((failures == 0)) && log "all steps passed ($size, $mode)"
((failures == 0))
