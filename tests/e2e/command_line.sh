# The command line of both builds and the way out without a display:
# --help prints the environment settings (every one the README lists) and
# ends with status 0; any other argument prints the same text on stderr and
# ends with status 2, before anything starts. Without a display the reason
# stands on a line of its own and the status is 1.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

readme="$VELKANT_TESTS/../README.md"
settings=$(grep -o 'VELKANT_[A-Z0-9_]*' "$readme" | sort -u)
[ -n "$settings" ] || fail "no settings found in $readme"

for program in velkant velkant_ovl; do
  bin="$VELKANT_RUN_DIR/$program"
  "$bin" --help > "$WORK/help.out" 2> "$WORK/help.err"
  status=$?
  expect_status 0 "$program --help"
  [ -s "$WORK/help.out" ] && [ ! -s "$WORK/help.err" ] || fail "$program --help: the usage belongs on stdout alone"
  head -n 1 "$WORK/help.out" | grep -q "^usage: $program " || fail "$program --help: $(head -n 1 "$WORK/help.out")"
  for name in $settings; do
    grep -q "$name=" "$WORK/help.out" || fail "$program --help does not name $name"
  done

  for args in "FILE.DAT" "-h" "--help --help" "--version" ""; do
    # An empty argument is an argument too.
    if [ -z "$args" ]; then set -- ""; else set -- $args; fi
    (cd "$WORK" && env -u VELKANT_KEYS VELKANT_VIDEO=headless "$bin" "$@" > "$WORK/arg.out" 2> "$WORK/arg.err")
    status=$?
    expect_status 2 "$program with arguments '$args'"
    [ ! -s "$WORK/arg.out" ] || fail "$program with arguments '$args': wrote to stdout"
    cmp -s "$WORK/arg.err" "$WORK/help.out" || fail "$program with arguments '$args': stderr is not the usage"
  done

  # No display, no video setting: with SDL left to pick its driver, and
  # with the X11 driver named. (The overlaid build may write its memory
  # notice first.)
  for driver in "" x11; do
    (cd "$VELKANT_RUN_DIR" && env -u DISPLAY -u WAYLAND_DISPLAY -u VELKANT_KEYS -u VELKANT_VIDEO \
       -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} "$bin" > "$WORK/nodisplay.out" 2>/dev/null)
    status=$?
    expect_status 1 "$program without a display (driver '$driver')"
    if [ "$program" = velkant ]; then shown=$(cat "$WORK/nodisplay.out"; echo .)
    else shown=$(tail -n 1 "$WORK/nodisplay.out"; echo .); fi
    [ "$shown" = "No display
." ] || fail "$program without a display (driver '$driver'): printed $(od -c "$WORK/nodisplay.out" | head -n 3)"
  done
done

finish
