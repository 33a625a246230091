# velkant-ident and the files around it: inputs that cannot be used, each
# with its reason and exit status 1; output that cannot be written; model
# file names that never collide; host file names used as they are.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

IDENT="$VELKANT_RUN_DIR/velkant-ident"
SAMPLES="$VELKANT_RUN_DIR"
cd "$WORK" || exit 1

# expect_unusable NAME 'reason' FILE [options...]: exit 1, the reason on stderr.
expect_unusable() {
  name=$1; reason=$2; file=$3; shift 3
  "$IDENT" "$@" "$file" > "$WORK/$name.out" 2> "$WORK/$name.err"
  got=$?
  [ "$got" = 1 ] || fail "$name: exit status $got, expected 1"
  grep -qF -- "$reason" "$WORK/$name.err" || fail "$name: no \"$reason\" in: $(cat "$WORK/$name.err")"
  grep -q "DOS error" "$WORK/$name.err" && fail "$name: a DOS error number"
}

: > empty.csv
mkdir dir.csv
printf '0 0\n1 0.5\n2 1\n' > three.csv
printf '0 0\n1 0.5\n1 0.7\n2 1\n' > sametime.csv
printf 't,y\n0,0\n1,0.5\n2,1e307\n3,1\n' > huge.csv
printf '0 0\n1 0.5\n2 x\n3 1\n' > word.csv
printf 'x\r\nCreated by programm MIRTAN\r\n\r\nNumber of points = 4\r\nK\r\nS\r\nN\r\n1.   0.0E+00  0.0E+00\r\n2.   1.0E+00  0.5E+00\r\n3.   1.0E+00  0.7E+00\r\n4.   3.0E+00  1.0E+00\r\n' > BACK.DAT
expect_unusable missing "missing.csv: cannot be read: not found" missing.csv
expect_unusable empty "empty.csv: cannot be read: empty" empty.csv
expect_unusable directory "dir.csv: cannot be read: a directory" dir.csv
# A device that never ends is refused once it passes what a file may hold.
expect_unusable endless "/dev/zero: cannot be read: too large" /dev/zero
expect_unusable few "three.csv: 3 points, at least 4 are needed" three.csv
expect_unusable sametime "sametime.csv:3: times not ascending" sametime.csv
expect_unusable huge "huge.csv:4: a value beyond the range of a real" huge.csv
expect_unusable word "word.csv:3: expected two numbers t, y" word.csv
expect_unusable backwards "BACK.DAT:10: point 3: times not ascending" BACK.DAT
expect_unusable nofrequency "LAG1.DAT:8: point 1 has no readable \"w=\" frequency" "$SAMPLES/LAG1.DAT" --kind frequency
# A frequency response with one damaged comment is refused for that point.
sed 's/w=0.2000/w=abc/' "$SAMPLES/FREQ2.DAT" > DAMAGED.DAT
expect_unusable damagedfrequency "DAMAGED.DAT:12: point 5 has no readable \"w=\" frequency" DAMAGED.DAT

# A pipe is read to its end like a file.
"$IDENT" --method 3 /dev/stdin < "$SAMPLES/LAG3.DAT" > piped.out 2> piped.err
[ $? = 0 ] && grep -q "^/dev/stdin: transient, 61 points" piped.out ||
  fail "a data file through a pipe: $(cat piped.err)"

# Standard output that cannot take the rows: status 1 and a plain message.
"$IDENT" "$SAMPLES/LAG1.DAT" > /dev/full 2> full.err
[ $? = 1 ] || fail "stdout on /dev/full: not status 1"
grep -q "the output cannot be written" full.err || fail "stdout on /dev/full: no message"
"$IDENT" "$SAMPLES/LAG1.DAT" >&- 2> closed.err
[ $? = 1 ] || fail "closed stdout: not status 1"
# A pipe whose reader has gone, with one process and with workers.
for jobs in 1 2; do
  python3 - "$IDENT" "$SAMPLES/LAG1.DAT" $jobs <<'PY' || fail "broken pipe, --jobs $jobs"
import os, subprocess, sys
read, write = os.pipe()
os.close(read)  # the reader is gone before the first row
r = subprocess.run([sys.argv[1], "--jobs", sys.argv[3], sys.argv[2], sys.argv[2]], stdout=write,
                   stderr=subprocess.PIPE)
err = r.stderr.decode()
assert r.returncode == 1 and "the output cannot be written" in err, (r.returncode, err)
PY
done

# A model directory that cannot take the files: status 1, the file named.
"$IDENT" --method 14 --models "$WORK/nowhere" "$SAMPLES/LAG1.DAT" > nowhere.out 2> nowhere.err
[ $? = 1 ] || fail "missing model directory: not status 1"
grep -q "nowhere/LAG1_14.DAT: cannot be written" nowhere.err || fail "missing model directory: $(cat nowhere.err)"
"$IDENT" --method 14 --plot "$WORK/nowhere" "$SAMPLES/LAG1.DAT" > nowhere.out 2> nowhere.err
[ $? = 1 ] || fail "missing picture directory: not status 1"
grep -q "nowhere/LAG1.png: cannot be written: the directory does not exist" nowhere.err ||
  fail "missing picture directory: $(cat nowhere.err)"

# Thirty inputs sharing their first five characters: thirty model files,
# each named in the output.
mkdir many models
for i in $(seq 1 30); do cp "$SAMPLES/LAG1.DAT" "many/SHARED$i.DAT"; done
"$IDENT" --method 14 --models models many/*.DAT > many.out || fail "thirty inputs: exit status"
[ "$(ls models | wc -l)" = 30 ] || fail "thirty inputs: $(ls models | wc -l) model files"
[ "$(grep -c "model written to models/SHARE_14" many.out)" = 30 ] || fail "thirty inputs: not every model file named"
"$IDENT" --json --method 14 --models models "$SAMPLES/LAG1.DAT" "$SAMPLES/LAG1.DAT" > named.json
python3 - named.json <<'PY' || fail "JSON: the model files are not named"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
assert [r["modelFile"] for r in rows] == ["models/LAG1_14.DAT", "models/LAG1_14-2.DAT"], rows
PY

# Name clashes, one case a line: in a fresh directory holding IN.DAT,
# ABCDE.DAT and ABCDE_01.DAT (LAG1's curve) and LAG3.CSV, the setup, the
# arguments, the files the output names as written, in order, and the
# inputs that must be left as they were. No output replaces an input or
# another output, however its path is spelt; a second run replaces the
# first run's outputs under the same names.
clash() {
  name=$1; setup=$2; args=$3; written=$4
  rm -rf "$WORK/clash" && mkdir -p "$WORK/clash/out" && cd "$WORK/clash" || exit 1
  for f in IN.DAT ABCDE.DAT ABCDE_01.DAT; do cp "$SAMPLES/LAG1.DAT" "$f"; done
  cp "$SAMPLES/TWOLAG.DAT" LAG3.DAT; cp "$SAMPLES/LAG3.CSV" LAG3.CSV
  eval "$setup"
  sums=$(md5sum IN.DAT ABCDE.DAT ABCDE_01.DAT LAG3.DAT LAG3.CSV)
  for run in 1 2; do
    # shellcheck disable=SC2086
    "$IDENT" --method 1 $args > "$name.out" 2> "$name.err" || fail "$name: run $run: $(cat "$name.err")"
    got=$(sed -n 's/^    \(model\|curve\|picture\) written to //p' "$name.out" | tr '\n' ' ')
    [ "$got" = "$written " ] || fail "$name: run $run wrote $got, not $written"
    [ "$(md5sum IN.DAT ABCDE.DAT ABCDE_01.DAT LAG3.DAT LAG3.CSV)" = "$sums" ] || fail "$name: run $run changed an input"
    [ "$run" = 1 ] && entries=$(ls -A . out)
  done
  [ "$(ls -A . out)" = "$entries" ] || fail "$name: the second run left other files than the first"
  cd "$WORK" || exit 1
}
clash curve-over-later-input "" "--jobs 1 --curves . LAG3.CSV LAG3.DAT" "./LAG3-2.DAT ./LAG3-3.DAT"
clash curve-over-later-input-jobs "" "--jobs 2 --curves . LAG3.CSV LAG3.DAT" "./LAG3-2.DAT ./LAG3-3.DAT"
clash model-over-input "" "--models . ABCDE.DAT ABCDE_01.DAT" "./ABCDE_01-2.DAT ./ABCDE_01-3.DAT"
clash two-spellings-of-one-dir "" "--models out --curves ./out ABCDE.DAT ABCDE_01.DAT" \
  "out/ABCDE_01.DAT ./out/ABCDE.DAT out/ABCDE_01-3.DAT ./out/ABCDE_01-2.DAT"
clash link-to-an-input "ln -s ../IN.DAT out/IN.DAT" "--curves out IN.DAT" "out/IN-2.DAT"
clash dangling-link-to-an-output "ln -s ../IN.DAT out/IN.DAT; ln -s IN-2.DAT out/ABCDE.DAT" \
  "--curves out IN.DAT ABCDE.DAT" "out/IN-2.DAT out/ABCDE-2.DAT"
clash link-to-a-later-output "ln -s ABCDE.DAT out/IN.DAT" "--curves out IN.DAT ABCDE.DAT" "out/IN.DAT out/ABCDE-2.DAT"
clash hard-link-to-an-input "ln IN.DAT out/IN.DAT" "--curves out IN.DAT" "out/IN-2.DAT"
clash input-given-twice "" "--curves out IN.DAT ./IN.DAT" "out/IN.DAT out/IN-2.DAT"

# Host names as they are: a backslash, characters outside code page 866,
# a byte that is not UTF-8; and "--" before a file that looks like an option.
weird=$(printf 'a\\b \342\202\254\360\237\231\202 \377.DAT')
cp "$SAMPLES/LAG1.DAT" "$weird"
cp "$SAMPLES/LAG1.DAT" -- "--json"
"$IDENT" --json --method 14 -- "$weird" --json > weird.json 2> weird.err || fail "host names: $(cat weird.err)"
python3 - weird.json <<'PY' || fail "host names: rows"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1], "rb")]
assert len(rows) == 2 and rows[0]["file"].startswith("a\\b \u20ac\U0001f642 ") and rows[1]["file"] == "--json", rows
assert all(r["result"]["failure"] == 0 for r in rows)
PY
finish
