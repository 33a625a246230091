# A curve typed point by point in the edit window, identified with Strejc
# through F6, compared in the comparison window, and the program left
# through the exit screen without saving.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

clear6='{Del}{Del}{Del}{Del}{Del}{Del}'
point() {  # ordinate, time: row 0, row 1, then row 3 confirms; back to row 0
  printf '{Enter}%s%s{Enter}{Down}{Enter}%s%s{Enter}{Down}{Down}{Enter}{Up}{Up}{Up}' \
    "$clear6" "$1" "$clear6" "$2"
}
keys='{Right}{Right}{Right}{Enter}{Enter}'
for i in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do
  t=$(awk "BEGIN { printf \"%.1f\", $i * 0.5 }")
  y=$(awk "BEGIN { printf \"%.4f\", 2 * (1 - exp(-$i * 0.5)) }")
  keys="$keys$(point "$y" "$t")"
done
keys="$keys{shot $WORK/typed.png}{F6}{Enter}{Up}{Enter}{shot $WORK/window.png}{Esc}{Esc}{Right}{Right}{Enter}n"
run_keys typed "$keys"
expect_status 0 "typed curve identified and left"

# The workspace before F6: 17 points in the list, the curve drawn in black.
[ "$($PNGPIX "$WORK/typed.png" --count 0 231 31 629 249)" -gt 100 ] || fail "the typed curve is not drawn"
# The comparison window: the model in red over the plot, the panel green.
[ "$($PNGPIX "$WORK/window.png" --count 4 231 31 629 249)" -gt 100 ] || fail "no model curve"
expect_pixels window '225 305 294 292' '2 4'
finish
