# The workspace driven from the main menu by key scripts: the screen as it
# opens, typed points in time order, the view window's paging, the graph
# editor, normalisation, and the question when leaving with points.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

# Main menu item 4, curve source item 1 (transient): the workspace.
OPEN='{Right}{Right}{Right}{Enter}{Enter}'
# From the workspace back to the main menu (item 4) and on to Exit.
LEAVE='{Esc}{Right}{Right}{Enter}'

# Enter on the selected row, the field's text cleared, a value typed.
value() { printf '{Enter}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}%s{Enter}' "$1"; }
# One point: rows 0 and 1, confirmed on row 3, the mark back on row 0.
point() { printf '%s{Down}%s{Down}{Down}{Enter}{Up}{Up}{Up}' "$(value "$1")" "$(value "$2")"; }

# The workspace as it opens, and after three points typed at times 0.5,
# 0.3, 0.4.
run_keys typed "$OPEN$(shot open)$(point 0.5 0.5)$(point 0.3 0.3)$(point 0.4 0.4)$(shot three)${LEAVE}n"
expect_status 0 "typed points"
# header blue, empty green list, grey plot, white key bar, active edit
# header, row 0 red, memory report grey, scale line red, banner blue
expect_pixels open '16 16 100 150 400 100 629 284 225 292 225 301 199 329 629 9 4 334' \
  '1 2 7 15 1 12 7 12 1'
# The list holds rows 0..2 and no fourth; the curve is on the plot.
for r in 0 1 2; do
  y=$((61 + 10 * r))
  [ "$(count_pixels three 15 20 $y 90 $((y + 9)))" -gt 0 ] || fail "typed: list row $r empty"
done
[ "$(count_pixels three 15 20 91 190 100)" = 0 ] || fail "typed: a fourth list row"
[ "$(count_pixels three 0 211 16 629 249)" -gt 50 ] || fail "typed: no curve on the plot"

# Leaving with two points or more asks message 12 first; "n" skips the save.
run_keys question "$OPEN$(point 0.5 5)$(point 0.3 3)$LEAVE$(shot asked)n"
expect_status 0 "question"
# "Внимание! Точки будут удалены из памяти. Сохранить(Y/N)", 55 characters:
# the box (90, 155)-(550, 195).
expect_pixels asked '90 155 544 191 550 195 94 170' '4 4 8 15'
grep -q "Спасибо за внимание" "$WORK/question.out" || fail "question: no farewell box"

# With fewer than two points the program ends at once: no key is asked for.
run_keys noquestion "$OPEN$(point 0.5 5)$LEAVE"
expect_status 0 "no question"

# 25 points; F5 starts on the last, on the bottom row; PgUp then goes back
# 23 points to the top row; Esc gives the edit window that point. Each run
# ends in the main menu when its script runs out (status 3).
points=""
i=1
while [ $i -le 25 ]; do
  points="$points$(point "0.$i" "$i")"
  i=$((i + 1))
done
run_keys paging "$OPEN$points{F5}$(shot last){PgUp}$(shot paged){Esc}$(shot edit){Esc}"
expect_status 3 "paging"
expect_pixels last '185 281 185 61 25 25' '12 2 4'
expect_pixels paged '185 281 185 61' '2 12'
expect_pixels edit '225 292' '1'

# The graph editor from its letter "D": two points placed with the
# crosshair; F4 refuses to normalise two points with message 4, which goes
# with a key.
run_keys graph "${OPEN}D$(shot editor){Up}{Right}{Enter}{Right}{Right}{Up}{Enter}{Esc}$(shot placed){F4}$(shot refused)x{Esc}"
expect_status 3 "graph editor"
expect_pixels editor '222 260 628 300 310 256' '14 8 14'
[ "$(count_pixels placed 0 211 16 629 249)" -gt 10 ] || fail "graph editor: no segment on the plot"
expect_pixels refused '218 155' '4'  # message 4, 23 characters: x1 = 218

# Four points normalised by F4 (mode 0): the banner replaces the scale line.
run_keys banner "$OPEN$(point 2 1)$(point 3 2)$(point 4 3)$(point 6 4){F4}$(shot normalised){F4}$(shot restored){Esc}"
expect_status 3 "banner"
[ "$(count_pixels normalised 15 210 0 295 10)" = 0 ] || fail "banner: text left of the title"
[ "$(count_pixels normalised 15 300 2 440 9)" -gt 20 ] || fail "banner: no title"
[ "$(count_pixels restored 15 210 0 295 10)" -gt 0 ] || fail "restore: the scale line is not back"

finish
