# Sourced, with their arguments, by the checks that walk a company over three years (WALKTHROUGH OUT_DIR SIE_FILE NEXT_YEAR_SIE_FILE
# THIRD_YEAR_SIE_FILE k2|k3): gives them `fail` and its count of failures, and runs the walkthrough over the three files into the
# fresh folder OUT_DIR/RULES/NAME, which `run` names.
walkthrough=$1 out=$2 sie=$3 next=$4 third=$5 rules=$6
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
name=$(basename "$sie" .se)
run="$out/$rules/$name"
rm -rf "$run"
mkdir -p "$run"
"$walkthrough" "$sie" "$run" "$rules" "$next" "$third" >"$run/walkthrough.log" 2>&1
code=$?
((code == 0)) || fail "the walkthrough ended with $code"
