# Start-up, the main menu and the ways out of the program.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

# The script runs out in the main menu: status 3, the menu on the screen
# with item 1 highlighted (red bar, text in yellow) and the title panel.
run_keys menu ''
expect_status 3 "menu"
expect_pixels menu '0 0 1 1 26 12 140 12 12 282 600 320' '15 15 4 15 7 7'

# Left from item 1 wraps to item 6 (Exit): the exit screen, status 0, and
# the farewell box on the console.
run_keys leave '{Left}{Enter}'
expect_status 0 "exit screen"
grep -q "Спасибо за внимание" "$WORK/leave.out" || fail "exit screen: no farewell box"

# "K" is Left with the prefix dropped; "M" Right. Six Rights come back to 1.
run_keys letters 'KMMMMMMM{Left}{Enter}'
expect_status 0 "plain letters"

# Item 3 without an object curve says so: the menu comes back with item 3
# still highlighted.
run_keys item3 '{Right}{Right}{Enter}{Esc}'
expect_status 3 "item 3"
expect_pixels item3 '26 12' '15'

# An unknown key name is refused before graphics start.
run_keys unknown '{Enter}{Nonsense}'
expect_status 2 "unknown key name"
grep -q "Nonsense" "$WORK/unknown.err" || fail "unknown key name not reported"

# Without font files the program still runs.
mkdir "$WORK/nofonts" && cp "$VELKANT_BIN" "$WORK/nofonts/velkant"
RUN_FROM="$WORK/nofonts" BIN="$WORK/nofonts/velkant" run_keys nofonts '{Left}{Enter}'
expect_status 0 "no fonts"

# A damaged font file ends the program with the registration error.
mkdir "$WORK/badfont" && cp "$VELKANT_BIN" "$WORK/badfont/velkant"
head -c 100 "$VELKANT_RUN_DIR/Trip.chr" > "$WORK/badfont/Trip.chr"
RUN_FROM="$WORK/badfont" BIN="$WORK/badfont/velkant" run_keys badfont '{Left}{Enter}'
expect_status 0 "damaged font"
grep -q "Error registering font: " "$WORK/badfont.out" || fail "damaged font not reported"

# A heap too small for a pass of the main loop: the memory guard.
run_keys smallheap '{Right}{Right}{Enter}{Esc}' VELKANT_HEAP=65000
expect_status 0 "small heap"
grep -q " Not memory to run program" "$WORK/smallheap.out" || fail "memory guard did not speak"

# A heap budget that is not a whole number of bytes within 640 KB is
# refused before anything starts, with the reason and status 2.
for budget in abc -1 1e6 0 655361 99999999999999999999; do
  run_keys "heap_$budget" '' VELKANT_HEAP="$budget"
  expect_status 2 "VELKANT_HEAP=$budget"
  grep -q "VELKANT_HEAP=$budget: " "$WORK/heap_$budget.err" || fail "VELKANT_HEAP=$budget: no reason given"
done
# The largest budget starts the program, which runs until its keys run out.
run_keys heap_largest '' VELKANT_HEAP=655360
expect_status 3 "VELKANT_HEAP=655360"

finish
