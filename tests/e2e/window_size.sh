#!/bin/sh
# The window's size on a small screen, resizing, and F12's notice: velkant
# runs in its SDL window on a virtual X server of 1400x700 with
# VELKANT_SCALE=3. It must open at scale 2 (1920x1050 does not fit, 1280x700
# does); resized smaller and larger, it shows the picture at the largest
# whole scale that fits, centred on black; F12 names the saved file in the
# title for two seconds and leaves the picture alone.
# Environment: VELKANT_BIN (the program), VELKANT_RUN_DIR (where it runs),
# VELKANT_TESTS (the tests folder, for the checker).
set -u

here=$(cd "$(dirname "$0")" && pwd)
. "${VELKANT_TESTS:-$here/..}/tools/xvfb_lib.sh"
needs Xvfb xwd xdotool python3

# await COMMAND...: up to 20 s until COMMAND succeeds.
await() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -gt 200 ] && return 1
    sleep 0.1
  done
}

start_xvfb 1400x700

# A shot of the main menu, then a long wait on an unchanged screen; the
# program runs in a scratch directory so that F12's file lands there.
cp "$VELKANT_RUN_DIR"/*.chr "$work/"
printf '{wait 1000}{shot %s/shot.png}{wait 30000}' "$work" >"$work/keys.txt"
(cd "$work" && VELKANT_VIDEO=window VELKANT_SCALE=3 VELKANT_KEYS="$work/keys.txt" \
  exec "$VELKANT_BIN" >"$work/program.log" 2>&1) &
program_pid=$!

await test -f "$work/shot.png" || fail "no shot: $(cat "$work/program.log")"
window=$(xdotool search --name '^VELKANT$' | head -n 1)
[ -n "$window" ] || fail "no window named VELKANT"

# size W H: the window's size is W x H.
size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}
# shows SCALE NAME: the window, captured as NAME, shows the shot centred at SCALE.
shows() {
  sleep 0.5
  xwd -silent -id "$window" -out "$work/$2.xwd" || fail "xwd could not capture the window"
  python3 "$checker" "$work/$2.xwd" "$work/shot.png" "$1" --centred || fail "$2: the window does not show the picture at scale $1"
}

size 1280 700 || fail "opened at ${WIDTH}x${HEIGHT}, expected 1280x700 (scale 2)"
shows 2 opened

xdotool windowsize "$window" 700 420
await size 700 420 || fail "the window did not take 700x420"
shows 1 smaller

# Grown again, and wider than the picture: scale 2 in the middle. (xwd
# sees only what is on the screen, so the window moves to its corner.)
xdotool windowmove "$window" 0 0
xdotool windowsize "$window" 1390 700
await size 1390 700 || fail "the window did not take 1390x700"
shows 2 larger

xdotool key --window "$window" F12
named() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
await named "VELKANT - screen saved as velkant-001.png" ||
  fail "F12: the title reads '$(xdotool getwindowname "$window")'"
sleep 1
named "VELKANT - screen saved as velkant-001.png" || fail "the notice went before its two seconds"
await named VELKANT || fail "the title did not come back: '$(xdotool getwindowname "$window")'"
[ -f "$work/velkant-001.png" ] || fail "F12 saved no velkant-001.png"
python3 -c "
import sys; sys.path.insert(0, '$tests/tools'); from png_reader import read_png
sys.exit(0 if read_png(sys.argv[1])[3] == read_png(sys.argv[2])[3] else 1)" "$work/velkant-001.png" "$work/shot.png" ||
  fail "the saved screen differs from the shot"
shows 2 noticed

kill "$program_pid" 2>/dev/null
program_pid=""
echo "all passed"
