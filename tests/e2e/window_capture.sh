#!/bin/sh
# The window shows what the program drew: velkant runs in its SDL window
# on a virtual X server, driven by a key script that takes a shot and then
# waits; while it waits the window is captured with xwd, and every window
# pixel must show the colour of the shot's pixel under it.
# Environment: VELKANT_BIN (the program), VELKANT_RUN_DIR (where it runs),
# VELKANT_TESTS (the tests folder, for the checker).
set -u

fail() {
  echo "window_capture: $*" >&2
  exit 1
}

: "${VELKANT_BIN:?VELKANT_BIN names the program}"
: "${VELKANT_RUN_DIR:?VELKANT_RUN_DIR names its directory}"
here=$(cd "$(dirname "$0")" && pwd)
checker="${VELKANT_TESTS:-$here/..}/e2e/window_capture_check.py"
[ -f "$checker" ] || checker="$here/window_capture_check.py"

for tool in Xvfb xwd python3; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (tools/install-deps.sh installs it)"
done
[ -x "$VELKANT_BIN" ] || fail "no program at $VELKANT_BIN"

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A virtual X server on a display number of its own choosing, so that
# parallel test runs do not collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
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

await -s "$work/display" "$xvfb_pid" "Xvfb could not start" "$work/xvfb.log"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# The window's system libraries (D-Bus, the GL driver) keep memory to the
# end; a sanitizer build must not count that as the program's leak.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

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
