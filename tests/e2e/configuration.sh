# The configuration menu of the built programs: the path dialog writes
# Velkant.cfg byte for byte, MIRTAN starts from its own directory (whose
# name holds a blank and a ";") and the program comes back to its own, and
# the shipped run directory's empty companion entries start nothing.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

for bin in velkant velkant_ovl; do
  dir="$WORK/$bin"
  mkdir -p "$dir/tools; dir"
  cp "$VELKANT_RUN_DIR"/*.chr "$VELKANT_RUN_DIR/velkant.hlp" "$dir/"
  [ "$bin" = velkant_ovl ] && cp "$VELKANT_RUN_DIR/VELKANT.OVR" "$dir/"
  printf '#!/bin/sh\npwd > ran\necho "$#" >> ran\n' > "$dir/tools; dir/MIRTAN.SH"
  chmod +x "$dir/tools; dir/MIRTAN.SH"

  # Main menu item 5, item 2: the data path and the MIRTAN path typed,
  # "Save config file"; then item 5 again, item 4 starts MIRTAN.
  keys='{Left}{Left}{Enter}{Down}{Enter}{Enter}C:\DATA\*.*{Enter}{Down}{Enter}tools; dir/MIRTAN.SH{Enter}{Down}{Down}{Enter}'
  keys="$keys"'{Enter}{Down}{Down}{Down}{Enter}{Esc}{Right}{Enter}'
  RUN_FROM="$dir" BIN="$VELKANT_RUN_DIR/$bin" run_keys "$bin" "$keys"
  expect_status 0 "$bin: paths saved, MIRTAN started, exit"
  expected=$(printf 'C:\\DATA\r\n\\*\r\n.*\r\ntools; dir/\r\nMIRTAN\r\n.SH\r\n\r\n\r\n\r\n' | od -c)
  [ "$(od -c < "$dir/Velkant.cfg")" = "$expected" ] || fail "$bin: Velkant.cfg is $(od -c < "$dir/Velkant.cfg")"
  [ "$(cat "$dir/tools; dir/ran" 2>/dev/null)" = "$(printf '%s\n0' "$dir/tools; dir")" ] ||
    fail "$bin: MIRTAN ran as: $(cat "$dir/tools; dir/ran" 2>/dev/null)"
done

# The shipped run directory: POLDENS is not configured, message 23.
run_keys shipped "{Left}{Left}{Enter}{Up}{Enter}$(shot poldens){Esc}{Esc}{Right}{Enter}"
expect_status 0 "shipped run directory"
[ "$(count_pixels poldens 4 150 150 490 200)" -gt 1000 ] || fail "no message box for POLDENS"

finish
