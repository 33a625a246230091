# Shared by the end-to-end scripts: run velkant headless on a key script.
# Environment from ctest: VELKANT_BIN, VELKANT_RUN_DIR, VELKANT_TESTS.
set -u
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PNGPIX="python3 $VELKANT_TESTS/tools/pngpix.py"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run_keys NAME 'script text' [env assignments...]: runs from the run
# directory; leaves the exit status in $status, output in $WORK/NAME.out.
run_keys() {
  name=$1; keys=$2; shift 2
  printf '%s' "$keys" > "$WORK/$name.keys"
  (cd "${RUN_FROM:-$VELKANT_RUN_DIR}" && env VELKANT_VIDEO=headless VELKANT_KEYS="$WORK/$name.keys" \
     VELKANT_FINAL_SHOT="$WORK/$name.png" "$@" "${BIN:-$VELKANT_BIN}" > "$WORK/$name.out" 2> "$WORK/$name.err")
  status=$?
}

expect_status() { [ "$status" = "$1" ] || fail "$2: exit status $status, expected $1"; }

# expect_pixels NAME 'x y x y ...' 'c c ...'
expect_pixels() {
  got=$($PNGPIX "$WORK/$1.png" $2)
  [ "$got" = "$3" ] || fail "$1: pixels at ($2) are ($got), expected ($3)"
}

finish() {
  [ "$failures" = 0 ] && echo "all passed"
  exit "$failures"
}

# shot NAME: the key-script text that writes the screen to shot NAME.
shot() { printf '{shot %s}' "$WORK/$1.png"; }

# count_pixels NAME C X1 Y1 X2 Y2: how many pixels of colour C lie in the
# box of shot NAME.
count_pixels() { $PNGPIX "$WORK/$1.png" --count "$2" "$3" "$4" "$5" "$6"; }

# typed_lag_keys: from the main menu into the workspace of a transient
# curve, and 17 points of 2 (1 - exp(-t)) at t = 0, 0.5, ..., 8 typed into
# the edit window (ordinate, time, then the row that confirms).
typed_lag_keys() {
  clear6='{Del}{Del}{Del}{Del}{Del}{Del}'
  printf '{Right}{Right}{Right}{Enter}{Enter}'
  for i in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do
    t=$(awk "BEGIN { printf \"%.1f\", $i * 0.5 }")
    y=$(awk "BEGIN { printf \"%.4f\", 2 * (1 - exp(-$i * 0.5)) }")
    printf '{Enter}%s%s{Enter}{Down}{Enter}%s%s{Enter}{Down}{Down}{Enter}{Up}{Up}{Up}' \
      "$clear6" "$y" "$clear6" "$t"
  done
}
