# The command line and the way out without a display: --help prints the
# environment settings (every one the README lists) and ends with status 0;
# any other argument prints the same text on stderr and ends with status 2,
# before anything starts. Without a display the reason stands on a line of
# its own and the status is 1.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

"$VELKANT_BIN" --help > "$WORK/help.out" 2> "$WORK/help.err"
status=$?
expect_status 0 "--help"
[ -s "$WORK/help.out" ] && [ ! -s "$WORK/help.err" ] || fail "--help: the usage belongs on stdout alone"
readme="$VELKANT_TESTS/../README.md"
settings=$(grep -o 'VELKANT_[A-Z0-9_]*' "$readme" | sort -u)
[ -n "$settings" ] || fail "no settings found in $readme"
for name in $settings; do
  grep -q "$name=" "$WORK/help.out" || fail "--help does not name $name"
done

for args in "FILE.DAT" "-h" "--help --help" "--version" ""; do
  # An empty argument is an argument too.
  if [ -z "$args" ]; then set -- ""; else set -- $args; fi
  (cd "$WORK" && env -u VELKANT_KEYS VELKANT_VIDEO=headless "$VELKANT_BIN" "$@" > "$WORK/arg.out" 2> "$WORK/arg.err")
  status=$?
  expect_status 2 "arguments '$args'"
  [ ! -s "$WORK/arg.out" ] || fail "arguments '$args': wrote to stdout"
  cmp -s "$WORK/arg.err" "$WORK/help.out" || fail "arguments '$args': stderr is not the usage"
done

# No display, no video setting: with SDL left to pick its driver, and with
# the X11 driver named.
for driver in "" x11; do
  (cd "$VELKANT_RUN_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY -u VELKANT_KEYS -u VELKANT_VIDEO \
     -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} "$VELKANT_BIN" > "$WORK/nodisplay.out" 2>/dev/null)
  status=$?
  expect_status 1 "no display (driver '$driver')"
  printf 'No display\n' | cmp -s - "$WORK/nodisplay.out" ||
    fail "no display (driver '$driver'): printed $(od -c "$WORK/nodisplay.out" | head -n 2)"
done

finish
