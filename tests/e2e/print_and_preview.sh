# A typed curve identified with Strejc and printed from the comparison
# window with its transfer-function panel; the stream that reached LPT1
# (the file LPT1.PRN of the current directory) is compared byte for byte
# with the stream of the screen shot before F7, and drawn by velkant-escp;
# a second run from the workspace with the other settings.
. "$VELKANT_TESTS/tools/e2e_lib.sh"
ESCP="$(dirname "$VELKANT_BIN")/velkant-escp"

keys=$(typed_lag_keys)
# F7 in the comparison window: "Out Tr.Form" on, then "GO PRINT !"; each
# run answers "printer ready" after a pause, so that the answer is not
# taken for a key typed during the printing.
keys="$keys{F6}{Enter}{Up}{Enter}$(shot before){F7}{Down}{Down}{Down}{Down}{Enter}{Down}{Enter}"
keys="$keys{wait 200}{Enter}{wait 1500}$(shot between){Enter}{wait 200}$(shot after){Esc}{Esc}{Esc}{Right}{Right}{Enter}n"
cp "$VELKANT_RUN_DIR"/*.chr "$VELKANT_RUN_DIR"/Velkant.cfg "$WORK/"
unset VELKANT_LPT1
RUN_FROM=$WORK
run_keys printed "$keys"
expect_status 0 "printed and left"
[ -s "$WORK/LPT1.PRN" ] || fail "nothing reached LPT1.PRN"
# Mode 1: the plot (5 + 30 bands of 425 + 4 bytes), then the panel
# (5 + 6 bands of 413 + 4).
size=$(wc -c < "$WORK/LPT1.PRN")
[ "$size" = $((5 + 30 * 425 + 4 + 5 + 6 * 413 + 4)) ] || fail "LPT1.PRN holds $size bytes"
# Byte for byte what the screen held before F7.
STREAM="python3 $VELKANT_TESTS/tools/escp_stream.py"
$STREAM "$WORK/before.png" "$WORK/expected.prn" --mode 1 --panel
cmp -s "$WORK/LPT1.PRN" "$WORK/expected.prn" || fail "LPT1.PRN is not the stream of the screen before F7"
# The dump painted the background white (above the panel's question);
# the comparison window drew its plot again afterwards.
[ "$($PNGPIX "$WORK/before.png" --count 7 300 100 600 200)" -gt 1000 ] || fail "no grey plot before"
[ "$($PNGPIX "$WORK/between.png" --count 7 211 16 630 150)" = 0 ] || fail "grey left in the printed plot"
[ "$($PNGPIX "$WORK/after.png" --count 7 300 100 600 200)" -gt 1000 ] || fail "the plot was not drawn again"

# From the workspace: the comment on top, inverse, mode 3 and the panel.
keys="$(typed_lag_keys)$(shot ws){F7}{Enter}{Enter}{Down}{Enter}Опыт 3{Enter}{Down}{Enter}{Enter}"
keys="$keys{Down}{Enter}{Down}{Down}{Enter}{Down}{Enter}{Down}{Enter}{wait 200}{Enter}{wait 1500}{Enter}{wait 200}"
run_keys workspace "$keys" VELKANT_LPT1="$WORK/ws.prn"
expect_status 3 "printed from the workspace"
$STREAM "$WORK/ws.png" "$WORK/ws-expected.prn" --mode 3 --inverse --top --comment "Опыт 3" --panel
cmp -s "$WORK/ws.prn" "$WORK/ws-expected.prn" || fail "the workspace's stream is not that of its screen"

# LPT1.PRN planted as a link to a file elsewhere: the printer is not
# connected, and the file it points at stays as it was.
mkdir "$WORK/planted"
cp "$VELKANT_RUN_DIR"/*.chr "$VELKANT_RUN_DIR"/Velkant.cfg "$WORK/planted/"
printf 'system file\n' > "$WORK/system.conf"
ln -s "$WORK/system.conf" "$WORK/planted/LPT1.PRN"
keys="$(typed_lag_keys){F7}{Down}{Down}{Down}{Down}{Enter}{Down}{Enter}{wait 200}$(shot planted){Enter}{wait 200}"
RUN_FROM=$WORK/planted run_keys planted-run "$keys"
expect_status 3 "printed to a planted link"
[ "$(cat "$WORK/system.conf")" = "system file" ] || fail "a print followed the planted LPT1.PRN"
[ -L "$WORK/planted/LPT1.PRN" ] || fail "the planted LPT1.PRN was replaced"

"$ESCP" -o "$WORK/page.png" "$WORK/LPT1.PRN" > "$WORK/escp.out" 2> "$WORK/escp.err" || fail "velkant-escp: $(cat "$WORK/escp.err")"
[ "$(cat "$WORK/escp.out")" = "$WORK/page.png" ] || fail "velkant-escp names $(cat "$WORK/escp.out")"
# 240 dpi, A4 wide; ink where the plot's frame and curves were.
dims=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$WORK/page.png")
[ "${dims% *}" = 1984 ] || fail "the page is ${dims% *} pixels wide"
[ "$($PNGPIX "$WORK/page.png" --count 1 60 60 900 900)" -gt 5000 ] || fail "no plot on the page"

# Pages of A4 at 100 dpi; and the default picture name beside the stream.
"$ESCP" --pages --dpi 100 -o "$WORK/pp.png" "$WORK/LPT1.PRN" > "$WORK/pages.out" || fail "velkant-escp --pages"
[ "$(cat "$WORK/pages.out")" = "$WORK/pp-1.png" ] || fail "pages: $(cat "$WORK/pages.out")"
dims=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$WORK/pp-1.png")
[ "$dims" = "827 1169" ] || fail "an A4 page at 100 dpi is $dims"
(cd "$WORK" && "$ESCP" LPT1.PRN > /dev/null) && [ -s "$WORK/LPT1.png" ] || fail "no LPT1.png beside LPT1.PRN"
"$ESCP" --dpi 10 "$WORK/LPT1.PRN" 2> /dev/null
[ $? = 2 ] || fail "a dpi of 10 accepted"

# A comment typed with a Tab, in a file whose name is Latin-1 with a
# backslash (no UTF-8, no code page 866): the name is used as it is.
odd=$(printf 'caf\351\\ \342.prn')
$STREAM "$WORK/before.png" "$WORK/$odd" --mode 1 --comment "$(printf 'a\tb\001')"
"$ESCP" "$WORK/$odd" > "$WORK/odd.out" 2> "$WORK/odd.err" || fail "a Tab or a Latin-1 name refused: $(cat "$WORK/odd.err")"
[ -s "$WORK/${odd%.prn}.png" ] || fail "no picture beside the Latin-1 stream"

# A stream named like its picture is never written over.
cp "$WORK/LPT1.PRN" "$WORK/page.png"
"$ESCP" "$WORK/page.png" 2> "$WORK/self.err"
[ $? = 1 ] && cmp -s "$WORK/page.png" "$WORK/LPT1.PRN" || fail "the stream written over by its picture"
grep -q "is the stream itself" "$WORK/self.err" || fail "self: $(cat "$WORK/self.err")"

# Something the printer would not take is refused with its place.
printf '\033@' > "$WORK/reset.prn"
"$ESCP" "$WORK/reset.prn" 2> "$WORK/refused.err"
[ $? = 1 ] || fail "ESC @ accepted"
grep -q 'byte 0: ESC "@" (64) is not a command' "$WORK/refused.err" || fail "refusal reads: $(cat "$WORK/refused.err")"
[ ! -e "$WORK/reset.png" ] || fail "a picture of a refused stream"
finish
