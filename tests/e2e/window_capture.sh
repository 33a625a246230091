#!/bin/sh
# The window shows what the program drew: velkant runs in its SDL window
# on a virtual X server, driven by a key script that takes a shot and then
# waits; while it waits the window is captured with xwd, and every window
# pixel must show the colour of the shot's pixel under it. Then the program
# is left through the exit screen: during its pause the window must show
# the text screen with the farewell that standard output also received.
# Environment: VELKANT_BIN (the program), VELKANT_RUN_DIR (where it runs),
# VELKANT_TESTS (the tests folder, for the checker).
set -u

here=$(cd "$(dirname "$0")" && pwd)
. "${VELKANT_TESTS:-$here/..}/tools/xvfb_lib.sh"
[ -f "$checker" ] || checker="$here/window_capture_check.py"
needs Xvfb xwd python3
[ -x "$VELKANT_BIN" ] || fail "no program at $VELKANT_BIN"

start_xvfb 1024x768

# await FLAG FILE PID WHAT LOG: waits up to 20 s until `test FLAG FILE`
# holds; fails with WHAT and the LOG when process PID ends first.
await() {
  tries=0
  until [ "$1" "$2" ]; do
    kill -0 "$3" 2>/dev/null || fail "$4: $(cat "$5")"
    tries=$((tries + 1))
    [ "$tries" -gt 200 ] && fail "$4: nothing within 20 s"
    sleep 0.1
  done
}

printf '{wait 1500}{shot %s/shot.png}{wait 4000}' "$work" >"$work/keys.txt"
(cd "$VELKANT_RUN_DIR" && VELKANT_VIDEO=window VELKANT_SCALE=1 VELKANT_KEYS="$work/keys.txt" \
  exec "$VELKANT_BIN" >"$work/program.log" 2>&1) &
program_pid=$!

await -f "$work/shot.png" "$program_pid" "the program ended before its shot" "$work/program.log"
sleep 0.5  # the program now waits on an unchanged screen
xwd -silent -name VELKANT -out "$work/capture.xwd" || fail "xwd could not capture the window"

wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 3 ] || fail "the program ended with status $status, expected 3 (script ran out): $(cat "$work/program.log")"

python3 "$checker" "$work/capture.xwd" "$work/shot.png" 1 || fail "the window differs from the shot"

# Leaving: main menu item 6 with no curve, so no question is asked.
printf '{Left}{Enter}' >"$work/leave.txt"
(cd "$VELKANT_RUN_DIR" && VELKANT_VIDEO=window VELKANT_SCALE=1 VELKANT_KEYS="$work/leave.txt" \
  exec "$VELKANT_BIN" >"$work/leave.log" 2>"$work/leave.err") &
program_pid=$!
tries=0
until grep -q "╝" "$work/leave.log" 2>/dev/null; do  # the box's last line is out: the pause begins
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its farewell: $(cat "$work/leave.err")"
  tries=$((tries + 1))
  [ "$tries" -gt 200 ] && fail "no farewell within 20 s"
  sleep 0.05
done
sleep 0.5  # within the 2 s pause, the window has shown the text screen
xwd -silent -name VELKANT -out "$work/farewell.xwd" || fail "xwd could not capture the window at the farewell"
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "leaving ended with status $status, expected 0: $(cat "$work/leave.err")"
python3 "$here/window_capture_text.py" "$work/farewell.xwd" "$work/leave.log" ||
  fail "the window at the farewell is not the exit screen's text screen"
