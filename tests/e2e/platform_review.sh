# The built program on the machine stand-in: every key-script name, the
# exit statuses of a script, the shot's palette, the virtual clock, font
# files found by any case and beside the program, damaged font files, the
# heap budget at the memory guard's edge and at a popup's save-under, the
# text screen after graphics, a missing display, and the window itself
# (F12, typed Cyrillic, closing) on a virtual X server when one is at hand.
. "$VELKANT_TESTS/tools/e2e_lib.sh"
PY="python3 -c"
READER="import sys; sys.path.insert(0, '$VELKANT_TESTS/tools'); from png_reader import read_png"

# same_picture A B: the two shots hold the same colour numbers everywhere.
same_picture() {
  $PY "$READER
a, b = read_png(sys.argv[1])[3], read_png(sys.argv[2])[3]
sys.exit(0 if a == b else 1)" "$1" "$2"
}

# --- Key scripts --------------------------------------------------------

# Every name but Enter does nothing in the main menu; {#0}{#77} and "M"
# are Right. The shots and the final shot are taken where the script says.
names='{Esc}{Tab}{Bksp}{Space}{Up}{Down}{PgUp}{PgDn}{Home}{End}{Ins}{Del}'
names="$names{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}{Ctrl+F8}{{{#65}"
run_keys names "$names{wait 100}$(shot names1){#0}{#77}M$(shot names2)"
expect_status 3 "every key name"
expect_pixels names1 '26 12 150 12 240 12' '4 15 15'
expect_pixels names2 '26 12 150 12 240 12' '15 15 4'
same_picture "$WORK/names2.png" "$WORK/names.png" || fail "the final shot is not the screen at the end"
run_keys enter '{Enter}{Esc}{Left}{Enter}'
expect_status 0 "item 1 and Esc, then item 6"

# The shot is a 640x350 8-bit indexed PNG whose palette is the standard one.
$PY "
import struct, sys
d = open(sys.argv[1], 'rb').read()
chunks, p = {}, 8
while p < len(d):
    n = struct.unpack('>I', d[p:p + 4])[0]
    chunks.setdefault(d[p + 4:p + 8], d[p + 8:p + 8 + n])
    p += 12 + n
ok = chunks[b'IHDR'][:10] == struct.pack('>IIBB', 640, 350, 8, 3) and chunks[b'PLTE'].hex().upper() == (
    '000000' '0000AA' '00AA00' '00AAAA' 'AA0000' 'AA00AA' 'AA5500' 'AAAAAA'
    '555555' '5555FF' '55FF55' '55FFFF' 'FF5555' 'FF55FF' 'FFFF55' 'FFFFFF')
sys.exit(0 if ok else 1)" "$WORK/names1.png" || fail "the shot's format or palette"

# An unknown name: its line and column (in characters) on stderr, status 2,
# and nothing on the console, since graphics never started.
run_keys unknown "{Right}
  жж{Foo}{Enter}"
expect_status 2 "unknown key name"
[ "$(cat "$WORK/unknown.err")" = "$WORK/unknown.keys:2:5: unknown key name {Foo}" ] ||
  fail "unknown key name reported as: $(cat "$WORK/unknown.err")"
[ -s "$WORK/unknown.out" ] && fail "text on the console before graphics: $(cat "$WORK/unknown.out")"

# A script may come through a pipe (a shell's <(...) or /dev/stdin) as well
# as from a file; a directory, a missing file or one that never ends is
# refused before graphics.
(cd "$VELKANT_RUN_DIR" && printf '{Right}{Enter}{Esc}' | VELKANT_VIDEO=headless VELKANT_KEYS=/dev/stdin \
   VELKANT_FINAL_SHOT="$WORK/piped.png" "$VELKANT_BIN" > /dev/null 2> "$WORK/piped.err")
status=$?
expect_status 3 "a key script read from a pipe"
[ -f "$WORK/piped.png" ] || fail "a key script from a pipe: no final shot ($(cat "$WORK/piped.err"))"
for script in "$WORK" "$WORK/absent.keys" /dev/zero; do
  (cd "$VELKANT_RUN_DIR" && VELKANT_VIDEO=headless VELKANT_KEYS="$script" "$VELKANT_BIN" > /dev/null 2> "$WORK/refused.err")
  status=$?
  expect_status 2 "key script $script"
  [ "$(cat "$WORK/refused.err")" = "VELKANT_KEYS: cannot read the key script $script" ] ||
    fail "key script $script reported as: $(cat "$WORK/refused.err")"
done

# Headless the clock is virtual: ten minutes of waiting end at once.
printf '{wait 600000}%s' "$(shot waited)" > "$WORK/waited.keys"
(cd "$VELKANT_RUN_DIR" && VELKANT_VIDEO=headless VELKANT_KEYS="$WORK/waited.keys" timeout 60 "$VELKANT_BIN" \
   > /dev/null 2>&1)
status=$?
expect_status 3 "a long wait on the virtual clock"
[ -f "$WORK/waited.png" ] || fail "no shot after the wait"

# --- Font files ---------------------------------------------------------

run_keys reference ''
# Any case of the names in the current directory, or the right names beside
# the program when the current directory has none: the same title panel.
mkdir "$WORK/case" "$WORK/beside" "$WORK/elsewhere"
cp "$VELKANT_BIN" "$WORK/case/velkant"
cp "$VELKANT_RUN_DIR/Trip.chr" "$WORK/case/TRIP.CHR"
cp "$VELKANT_RUN_DIR/Litt.chr" "$WORK/case/litt.chr"
cp "$VELKANT_RUN_DIR/Rust.chr" "$WORK/case/RUST.chr"
cp "$VELKANT_BIN" "$VELKANT_RUN_DIR"/*.chr "$WORK/beside/"
RUN_FROM="$WORK/case" BIN="$WORK/case/velkant" run_keys case ''
expect_status 3 "fonts named in other cases"
same_picture "$WORK/reference.png" "$WORK/case.png" || fail "fonts named in other cases were not used"
RUN_FROM="$WORK/elsewhere" BIN="$WORK/beside/velkant" run_keys beside ''
expect_status 3 "fonts beside the program"
same_picture "$WORK/reference.png" "$WORK/beside.png" || fail "fonts beside the program were not used"

# An empty font file is damaged: the registration error, exit code 0.
mkdir "$WORK/empty" && cp "$VELKANT_BIN" "$WORK/empty/velkant" && : > "$WORK/empty/Litt.chr"
RUN_FROM="$WORK/empty" BIN="$WORK/empty/velkant" run_keys empty ''
expect_status 0 "empty font file"
[ "$(cat "$WORK/empty.out")" = "Error registering font: Bad font file" ] ||
  fail "empty font file: $(cat "$WORK/empty.out")"

# Cut or overwritten font files never crash the program: it runs, or it
# reports the registration error.
mkdir "$WORK/damaged" && cp "$VELKANT_BIN" "$VELKANT_RUN_DIR"/*.chr "$WORK/damaged/"
size=$(wc -c < "$VELKANT_RUN_DIR/Rust.chr")
runs_or_reports() {
  RUN_FROM="$WORK/damaged" BIN="$WORK/damaged/velkant" run_keys damaged ''
  case "$status:$(cat "$WORK/damaged.out")" in
    3: | "0:Error registering font: "*) ;;
    *) fail "Rust.chr $1: status $status, $(cat "$WORK/damaged.out")" ;;
  esac
}
for cut in 1 4 20 127 128 130 200 1000 $((size / 2)) $((size - 1)); do
  head -c "$cut" "$VELKANT_RUN_DIR/Rust.chr" > "$WORK/damaged/Rust.chr"
  runs_or_reports "cut to $cut bytes"
done
for at in 0 5 130 131 133 136 150 400 2000 $((size - 2)); do
  cp "$VELKANT_RUN_DIR/Rust.chr" "$WORK/damaged/Rust.chr"
  printf '\377\377\377\377' | dd of="$WORK/damaged/Rust.chr" bs=1 seek="$at" conv=notrunc 2>/dev/null
  runs_or_reports "overwritten at $at"
done

# --- The heap -----------------------------------------------------------

# What start-up takes: the message table, the four value arrays, the two
# tables of comment references and the fonts, in 8-byte granules.
fonts=0
for f in Trip.chr Litt.chr Rust.chr; do
  s=$(wc -c < "$VELKANT_RUN_DIR/$f")
  fonts=$((fonts + (s + 7) / 8 * 8))
done
startup=$((3640 + 24000 + 8000 + fonts))

# The memory guard: a pass of the main loop (item 3, which with no curve
# only says so) that leaves 5536
# bytes goes on; one that leaves 5528 ends the program.
run_keys guard_on '{Right}{Right}{Enter}{Esc}' VELKANT_HEAP=$((startup + 5536))
expect_status 3 "5536 bytes after a pass"
run_keys guard_off '{Right}{Right}{Enter}{Esc}' VELKANT_HEAP=$((startup + 5528))
expect_status 0 "5528 bytes after a pass"
[ "$(cat "$WORK/guard_off.out")" = " Not memory to run program" ] ||
  fail "memory guard said: $(cat "$WORK/guard_off.out")"

# The curve source menu saves 12318 bytes under it: with 8000 free the
# program says "Not  memory" and ends with exit code 0.
run_keys saveunder '{Right}{Right}{Right}{Enter}' VELKANT_HEAP=$((startup + 8000))
expect_status 0 "no memory for a save-under"
[ "$(cat "$WORK/saveunder.out")" = "Not  memory" ] || fail "save-under said: $(cat "$WORK/saveunder.out")"

# --- The text screen ----------------------------------------------------

# Leaving through item 6 with the output redirected: plain UTF-8, no
# colour codes; ten empty lines, the makers' notice, an empty line, and
# the farewell box of five 78-character lines.
run_keys farewell '{Left}{Enter}'
expect_status 0 "exit screen"
$PY "
import sys
text = open(sys.argv[1], encoding='utf-8').read()
lines = text.split('\n')
box = lines[12:17]
ok = ('\x1b' not in text and text.endswith('\n') and len(lines) == 18 and lines[:10] == [''] * 10
      and lines[10].strip() != '' and lines[11] == '' and all(len(l) == 78 for l in box)
      and box[0] == '   ╔' + '═' * 67 + '╗      ' and box[4] == '   ╚' + '═' * 67 + '╝      '
      and box[1] == '   ║ Спасибо за внимание !. Приятно было пообщаться с умным человеком. ║      ')
sys.exit(0 if ok else 1)" "$WORK/farewell.out" || fail "the text screen after graphics: $(cat "$WORK/farewell.out")"

# Without a display the window cannot open: the error text on a line of
# its own, exit status 1 (tests/e2e/command_line.sh tries it without
# VELKANT_VIDEO too).
out=$(cd "$VELKANT_RUN_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY -u VELKANT_KEYS SDL_VIDEODRIVER=x11 \
        VELKANT_VIDEO=window "$VELKANT_BIN" 2>/dev/null; echo "[$?]")
[ "$out" = "No display
[1]" ] || fail "without a display: $out"

# --- The window ---------------------------------------------------------

# In the SDL window on a virtual X server, driven by xdotool: F12 saves the
# screen and never reaches the program (a message box waiting for any key
# stays open), Cyrillic typed after Enter arrives whole, and closing the
# window ends the program with exit code 0. The saved screens must equal
# the shots of the same keys played headless.
# within_10s COMMAND...: true once COMMAND succeeds, false after 10 s.
within_10s() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && return 1
    sleep 0.1
  done
}
found_window() { window=$(xdotool search --name '^VELKANT$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
ended() { ! kill -0 "$1" 2>/dev/null; }

window_check() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$WORK/display" 2> "$WORK/xvfb.log" &
  xvfb=$!
  within_10s test -s "$WORK/display" || { fail "Xvfb did not start"; kill $xvfb; return; }
  export DISPLAY=":$(head -n 1 "$WORK/display")"
  mkdir "$WORK/win" && cp "$VELKANT_BIN" "$VELKANT_RUN_DIR"/*.chr "$WORK/win/"
  (cd "$WORK/win" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" VELKANT_VIDEO=window \
     VELKANT_SCALE=1 exec ./velkant > "$WORK/win.out" 2> "$WORK/win.err") &
  program=$!
  within_10s found_window || { fail "no window: $(cat "$WORK/win.err")"; kill $program $xvfb; return; }
  sleep 0.5
  keys() { xdotool key --window "$window" --delay 100 "$@"; sleep 1; }
  keys Right Right Right Return Return F6
  keys F12
  keys F12
  keys Return Down Down Return
  xdotool type --window "$window" --delay 100 'Привет'; sleep 1
  keys F12
  python3 - "$window" <<'EOF'
import ctypes, sys
x = ctypes.cdll.LoadLibrary('libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [('xclient', ClientMessage), ('pad', ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type, e.xclient.window, e.xclient.format = 33, int(sys.argv[1]), 32
e.xclient.message_type = x.XInternAtom(d, b'WM_PROTOCOLS', 0)
e.xclient.data[0] = x.XInternAtom(d, b'WM_DELETE_WINDOW', 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(e))
x.XFlush(d)
EOF
  within_10s ended $program || { fail "the program did not end when its window closed"; kill $program; }
  wait $program
  status=$?
  kill $xvfb 2>/dev/null
  expect_status 0 "closing the window"
  run_keys headless "{Right}{Right}{Right}{Enter}{Enter}{F6}$(shot box){Enter}{Down}{Down}{Enter}Привет$(shot typed)"
  for pair in "001 box" "002 box" "003 typed"; do
    set -- $pair
    [ -f "$WORK/win/velkant-$1.png" ] || { fail "F12 saved no velkant-$1.png: $(cat "$WORK/win.err")"; continue; }
    same_picture "$WORK/win/velkant-$1.png" "$WORK/$2.png" || fail "velkant-$1.png differs from the $2 shot"
  done
  unset DISPLAY
}
if command -v Xvfb > /dev/null && command -v xdotool > /dev/null; then
  window_check
else
  echo "window part not run: it needs Xvfb and xdotool"
fi

finish
