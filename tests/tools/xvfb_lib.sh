# Shared by the window checks that run velkant in its SDL window on a
# virtual X server: fail, the capture checker, a scratch directory $work,
# the server, and the clean-up of both and of the program started in
# $program_pid. The including script sets $here, its own directory.
fail() {
  echo "$(basename "$0" .sh): $*" >&2
  exit 1
}

: "${VELKANT_BIN:?VELKANT_BIN names the program}"
: "${VELKANT_RUN_DIR:?VELKANT_RUN_DIR names its directory}"
tests="${VELKANT_TESTS:-$here/..}"
checker="$tests/e2e/window_capture_check.py"

# needs TOOL...: each tool is installed.
needs() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (tools/install-deps.sh installs it)"
  done
}

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# start_xvfb WxH: a virtual X server with a screen of that size, on a
# display number of its own choosing so that parallel test runs do not
# collide; exports DISPLAY. The window's system libraries (D-Bus, the GL
# driver) keep memory to the end; a sanitizer build must not count that as
# the program's leak.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  tries=0
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb could not start: $(cat "$work/xvfb.log")"
    tries=$((tries + 1))
    [ "$tries" -gt 200 ] && fail "Xvfb could not start: nothing within 20 s"
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export ASAN_OPTIONS
}
