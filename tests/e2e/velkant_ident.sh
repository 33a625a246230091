# velkant-ident on the sample curves of known plants: the identified
# parameters, the JSON rows, the model files, the exit statuses; and the
# samples loaded with F3 in velkant itself, as a new user finds them.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

IDENT="$VELKANT_RUN_DIR/velkant-ident"
SAMPLES="$VELKANT_RUN_DIR"

# check NAME 'python expression over the rows r (a list of dicts)' FILE
check() {
  python3 - "$3" "$2" <<'EOF' || fail "$1"
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
r = {row["method"]: row for row in rows}
ok = eval(sys.argv[2])
if not ok:
    print("rows:", [(k, v["result"], v["fit"]) for k, v in r.items()])
sys.exit(0 if ok else 1)
EOF
}
near() { echo "abs(($1) - ($2)) <= ($3) * abs($2)"; }

# 2 e^(-p) / (3p + 1): Troshin-1 finds the delay and the lag, the gain is
# the normalisation factor.
"$IDENT" --json "$SAMPLES/LAG1.DAT" > "$WORK/lag1.json" 2> "$WORK/lag1.err"
[ $? = 0 ] || fail "LAG1: exit status"
[ "$(wc -l < "$WORK/lag1.json")" = 19 ] || fail "LAG1: not one row per transient method"
check "LAG1: Troshin-1" "r[14]['result']['failure'] == 0 and $(near "r[14]['result']['tau']" 1 0.05) and \
  $(near "r[14]['result']['T1']" 3 0.05) and $(near "r[14]['kpower']" 2 0.01) and r[14]['fit']['max'] < 0.01" \
  "$WORK/lag1.json"
check "LAG1: every row names its method and kind" \
  "all(v['kind'] == 'transient' and v['name'] for v in r.values()) and r[1]['name'] == 'Streik'" "$WORK/lag1.json"
# Numbers are written in their shortest exact form: 0.1, not 0.10000000000000001.
grep -q '"wStep":0.1}' "$WORK/lag1.json" || fail "LAG1: the frequency step is not written as 0.1"

# 1 / (2p + 1)^3: Simou gives the denominator 1 + 6p + 12p^2 + 8p^3, from
# the data file and from the same curve as two columns.
"$IDENT" --json --method 11 "$SAMPLES/LAG3.DAT" "$SAMPLES/LAG3.CSV" > "$WORK/lag3.json" || fail "LAG3: exit status"
check "LAG3: Simou" "$(near "r[11]['result']['A1']" 6 0.02) and $(near "r[11]['result']['A2']" 12 0.02) and \
  $(near "r[11]['result']['A3']" 8 0.05) and r[11]['result']['form'] == 1" "$WORK/lag3.json"
check "LAG3: the CSV gives what the data file gives" "rows[0]['result'] == rows[1]['result']" "$WORK/lag3.json"

# The settings given replace the dialog's defaults.
"$IDENT" --json --method 1 --mode 1 --step 0.01 --end 25 "$SAMPLES/LAG3.DAT" > "$WORK/set.json"
check "settings" "r[1]['settings']['integrationMode'] == 1 and r[1]['settings']['step'] == 0.01 and \
  r[1]['settings']['endTime'] == 25" "$WORK/set.json"

# 2 / (2p^2 + 3p + 1) as a frequency response: Kardashov-Kornuhin, order 2.
"$IDENT" --json "$SAMPLES/FREQ2.DAT" > "$WORK/freq2.json" || fail "FREQ2: exit status"
check "FREQ2: Kardashov-Kornuhin" "len(rows) == 1 and rows[0]['kind'] == 'frequency' and \
  r[1]['result']['n'] == 2 and $(near "r[1]['result']['A1']" 3 0.05) and $(near "r[1]['result']['A2']" 2 0.05) and \
  $(near "r[1]['kpower']" 2 0.001) and len(r[1]['model'][0]) == 3 and r[1]['fit']['max'] < 0.02" "$WORK/freq2.json"

# The table: a header line and one row per method.
"$IDENT" --method 4,14 "$SAMPLES/LAG1.DAT" > "$WORK/table.out" || fail "table: exit status"
[ "$(wc -l < "$WORK/table.out")" = 4 ] || fail "table: not two rows under the headings"
grep -q "^  4 Broid-1 .* K=1.99.* n=1$" "$WORK/table.out" || fail "table: no Broid-1 row"

# In a terminal of 80 columns (or COLUMNS=80) no line is longer, and the
# rows break between their fields: the same words as the wide table.
python3 - "$IDENT" "$SAMPLES" <<'PY' || fail "the table in 80 columns"
import fcntl, os, pty, struct, subprocess, sys, termios
ident, samples = sys.argv[1], sys.argv[2]
args = [ident, "--refine"] + [os.path.join(samples, f) for f in ("TWOLAG.DAT", "LAG3.CSV", "FREQ2.DAT")]
env = {k: v for k, v in os.environ.items() if k != "COLUMNS"}
wide = subprocess.run(args, env=env, capture_output=True, text=True).stdout
assert max(len(l) for l in wide.splitlines()) > 80, "the wide table is no test"
main, side = pty.openpty()
fcntl.ioctl(side, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
attrs = termios.tcgetattr(side)
attrs[1] &= ~termios.ONLCR
termios.tcsetattr(side, termios.TCSANOW, attrs)
child = subprocess.Popen(args, env=env, stdout=side, stderr=subprocess.DEVNULL)
os.close(side)
chunks = []
while True:
    try:
        chunk = os.read(main, 65536)
    except OSError:
        break
    if not chunk:
        break
    chunks.append(chunk)
child.wait()
terminal = b"".join(chunks).decode()
narrow = subprocess.run(args, env=dict(env, COLUMNS="80"), capture_output=True, text=True).stdout
for name, text in (("terminal", terminal), ("COLUMNS", narrow)):
    assert max(len(l) for l in text.splitlines()) <= 80, (name, text)
    assert text.split() == wide.split(), name
PY

# Model files: written with their transfer function, and read again.
mkdir "$WORK/models"
"$IDENT" --method 14 --models "$WORK/models" "$SAMPLES/LAG1.DAT" > /dev/null || fail "models: exit status"
model="$WORK/models/LAG1_14.DAT"
[ -f "$model" ] || fail "models: no LAG1_14.DAT"
python3 - "$model" <<'EOF' || fail "models: layout"
import sys
lines = open(sys.argv[1], "rb").read().decode("cp866").split("\r\n")
assert lines[1] == "Created by programm MIRTAN", lines[1]
block = lines.index("Передаточная функция вида        -  0")
assert lines[block + 1].startswith("Передаточный коэффицент усиления = ")
assert lines[block - 1] == "" and lines[-1] == ""
EOF
"$IDENT" --json --method 1 "$model" > /dev/null || fail "models: the model file does not read"
# A frequency response's model file reads back as one, at the frequencies
# of a slow plant too (FREQ2's a thousand times lower).
mkdir "$WORK/fmodels"
sed 's/w=0\./w=0.000/' "$SAMPLES/FREQ2.DAT" > "$WORK/SLOW.DAT"
"$IDENT" --models "$WORK/fmodels" "$SAMPLES/FREQ2.DAT" > /dev/null || fail "frequency models: exit status"
"$IDENT" --wend 0.001 --wstep 0.00002 --models "$WORK/fmodels" "$WORK/SLOW.DAT" > /dev/null ||
  fail "frequency models: slow: exit status"
"$IDENT" --json "$WORK/fmodels/FREQ2_01.DAT" "$WORK/fmodels/SLOW_01.DAT" > "$WORK/fmodels.json" ||
  fail "frequency models: a model file does not read back"
check "frequency models: read back as frequency responses" \
  "len(rows) == 2 and all(v['kind'] == 'frequency' and v['result']['failure'] == 0 for v in rows)" "$WORK/fmodels.json"

# Two curve files of the same first five characters: neither model
# replaces the other.
mkdir "$WORK/twins"
"$IDENT" --method 11 --models "$WORK/twins" "$SAMPLES/LAG3.DAT" "$SAMPLES/LAG3.CSV" > /dev/null || fail "twins: exit status"
[ "$(ls "$WORK/twins" | wc -l)" = 2 ] || fail "twins: one model file replaced the other: $(ls "$WORK/twins")"
[ -f "$WORK/twins/LAG3_11.DAT" ] && [ -f "$WORK/twins/LAG3_11-2.DAT" ] || fail "twins: not LAG3_11 and LAG3_11-2: $(ls "$WORK/twins")"

# A curve named in Cyrillic: the model file takes five whole characters,
# and the JSON names the file written.
mkdir "$WORK/cyrillic"
cp "$SAMPLES/LAG1.DAT" "$WORK/Печь-1.DAT"
"$IDENT" --json --method 14 --models "$WORK/cyrillic" "$WORK/Печь-1.DAT" > "$WORK/cyrillic.json" ||
  fail "cyrillic: exit status"
[ -f "$WORK/cyrillic/Печь-_14.DAT" ] || fail "cyrillic: not Печь-_14.DAT: $(ls "$WORK/cyrillic")"
check "cyrillic: the JSON names the model file" "r[14]['modelFile'] == '$WORK/cyrillic/Печь-_14.DAT'" "$WORK/cyrillic.json"

# A file that cannot be read: status 1 and the file and line on stderr;
# the other files are still done.
printf 'x\r\nCreated by programm MIRTAN\r\n\r\nNumber of points = 2\r\nK\r\nS\r\nN\r\n1.   0.0E+00  0.0E+00\r\n2.   1.0E+00  x\r\n' \
  > "$WORK/BAD.DAT"
"$IDENT" --json --method 4 "$WORK/BAD.DAT" "$WORK/none.dat" "$SAMPLES/LAG1.DAT" > "$WORK/mixed.json" 2> "$WORK/mixed.err"
[ $? = 1 ] || fail "unreadable files: exit status"
grep -q "BAD.DAT:9:" "$WORK/mixed.err" || fail "damaged file: no file and line on stderr"
grep -q "none.dat" "$WORK/mixed.err" || fail "missing file not named"
[ "$(wc -l < "$WORK/mixed.json")" = 1 ] || fail "the readable file was not done"

# Bad arguments: status 2, the reason in one line and where to look.
"$IDENT" --bogus "$SAMPLES/LAG1.DAT" > "$WORK/bogus.out" 2> "$WORK/bogus.err"
[ $? = 2 ] || fail "an unknown option accepted"
[ "$(cat "$WORK/bogus.err")" = "$(printf 'velkant-ident: unknown option --bogus\nsee velkant-ident --help')" ] ||
  fail "an argument error reads: $(cat "$WORK/bogus.err")"
[ -s "$WORK/bogus.out" ] && fail "an argument error writes to standard output"
"$IDENT" --method 0 "$SAMPLES/LAG1.DAT" > /dev/null 2>&1
[ $? = 2 ] || fail "method 0 accepted"
"$IDENT" > /dev/null 2>&1
[ $? = 2 ] || fail "no file accepted"
"$IDENT" --step fast "$SAMPLES/LAG1.DAT" > /dev/null 2>&1
[ $? = 2 ] || fail "a step that is not a number accepted"
"$IDENT" --models "" "$SAMPLES/LAG1.DAT" > /dev/null 2>&1
[ $? = 2 ] || fail "an empty model directory accepted"

# velkant in the run directory: F3 and Enter list the samples (Velkant.cfg
# names *.DAT), Down Down Enter loads LAG1.DAT and the view window lists
# its points.
run_keys samples '{Right}{Right}{Right}{Enter}{Enter}{F3}{Enter}{Down}{Down}{Enter}'
expect_status 3 "samples: the script runs out in the workspace"
[ "$($PNGPIX "$WORK/samples.png" --count 15 20 60 190 290)" -gt 1000 ] || fail "samples: no points listed"
[ "$($PNGPIX "$WORK/samples.png" --count 0 231 31 629 249)" -gt 100 ] || fail "samples: the curve is not drawn"

# In the comparison window F3 loads a sample into slot 3, and the panel
# shows the transfer function the file brings (white on green); before,
# the empty slot shows only the panel's title.
run_keys slot3 "{Right}{Right}{Right}{Enter}{Enter}{F3}{Enter}{Down}{Down}{Enter}{F6}{Enter}{Up}{Enter}{Right}{shot $WORK/empty3.png}{F3}{Enter}{Down}{Down}{Enter}{shot $WORK/loaded3.png}"
expect_status 3 "slot 3: the script runs out in the comparison window"
[ "$($PNGPIX "$WORK/empty3.png" --count 15 221 301 629 348)" = 0 ] || fail "slot 3: the empty slot shows a transfer function"
[ "$($PNGPIX "$WORK/loaded3.png" --count 15 221 301 629 348)" -gt 200 ] || fail "slot 3: no transfer function from the file"

# Leaving through the exit screen offers to save the loaded curve; the
# file written is the sample again, byte for byte.
mkdir "$WORK/home"
cp "$VELKANT_BIN" "$SAMPLES/Velkant.cfg" "$SAMPLES/LAG1.DAT" "$WORK/home/"
RUN_FROM="$WORK/home" BIN="$WORK/home/velkant" run_keys leave \
  '{Right}{Right}{Right}{Enter}{Enter}{F3}{Enter}{Enter}{Esc}{Right}{Right}{Enter}y{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}OUT.DAT{Enter}{Enter}'
expect_status 0 "exit screen with a save"
cmp -s "$WORK/home/OUT.DAT" "$WORK/home/LAG1.DAT" || fail "the curve saved at the exit is not the loaded sample"
# The tool starts none of the stand-in PC: the program's heap budget has
# no say, even one that holds nothing, over every method, the refinement,
# the model files and the pictures.
mkdir "$WORK/heap-free" "$WORK/heap-one"
"$IDENT" --json --refine --models "$WORK/heap-free" --plot "$WORK/heap-free" "$SAMPLES/LAG3.DAT" "$SAMPLES/FREQ2.DAT" \
  > "$WORK/heap-free.json" || fail "heap: exit status without VELKANT_HEAP"
VELKANT_HEAP=1 "$IDENT" --json --refine --models "$WORK/heap-one" --plot "$WORK/heap-one" "$SAMPLES/LAG3.DAT" \
  "$SAMPLES/FREQ2.DAT" > "$WORK/heap-one.json" 2> "$WORK/heap-one.err" || fail "heap: exit status with VELKANT_HEAP=1"
sed "s#$WORK/heap-one#$WORK/heap-free#g" "$WORK/heap-one.json" | cmp -s - "$WORK/heap-free.json" ||
  fail "heap: VELKANT_HEAP=1 changes the rows"
[ ! -s "$WORK/heap-one.err" ] || fail "heap: VELKANT_HEAP=1 is complained about"
[ "$(ls "$WORK/heap-one" | wc -l)" -gt 2 ] && [ "$(ls "$WORK/heap-one" | wc -l)" = "$(ls "$WORK/heap-free" | wc -l)" ] ||
  fail "heap: VELKANT_HEAP=1 writes other files"
finish
