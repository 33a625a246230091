# A curve typed point by point in the edit window, identified with Strejc
# through F6, compared in the comparison window, and the program left
# through the exit screen without saving.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

keys=$(typed_lag_keys)
keys="$keys{shot $WORK/typed.png}{F6}{Enter}{Up}{Enter}{shot $WORK/window.png}{Esc}{Esc}{Right}{Right}{Enter}n"
run_keys typed "$keys"
expect_status 0 "typed curve identified and left"

# The workspace before F6: 17 points in the list, the curve drawn in black.
[ "$($PNGPIX "$WORK/typed.png" --count 0 231 31 629 249)" -gt 100 ] || fail "the typed curve is not drawn"
# The comparison window: the model in red over the plot, the panel green.
[ "$($PNGPIX "$WORK/window.png" --count 4 231 31 629 249)" -gt 100 ] || fail "no model curve"
expect_pixels window '225 305 294 292' '2 4'
finish
