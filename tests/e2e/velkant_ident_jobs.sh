# velkant-ident over several files in worker processes (--jobs): the
# output, the errors, the exit status and every file written are those of
# one process, names shared by files included; a worker killed while it
# works costs its own files, reported, and the run still ends.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

IDENT="$VELKANT_RUN_DIR/velkant-ident"
SAMPLES="$VELKANT_RUN_DIR"
mkdir -p "$WORK/in/other" || exit 1
cd "$WORK/in" || exit 1
cp "$SAMPLES/LAG1.DAT" "$SAMPLES/LAG3.DAT" "$SAMPLES/LAG3.CSV" "$SAMPLES/TWOLAG.DAT" "$SAMPLES/LEAD.DAT" \
  "$SAMPLES/FREQ2.DAT" . || exit 1
# The same base names again: LAG1 from another directory, LAG3 as a CSV.
cp "$SAMPLES/LAG1.DAT" other/LAG1.DAT || exit 1
printf '0 0\n1 0.5\n2 x\n3 1\n' > WORD.csv
FILES="../in/LAG1.DAT ../in/LAG3.DAT ../in/WORD.csv ../in/TWOLAG.DAT ../in/other/LAG1.DAT ../in/missing.csv \
  ../in/LAG3.CSV ../in/LEAD.DAT ../in/FREQ2.DAT"

# run_jobs N OPTIONS...: from its own directory $WORK/runN, writing models,
# curves and pictures beside its output.
run_jobs() {
  jobs=$1; shift
  mkdir -p "$WORK/run$jobs/models" "$WORK/run$jobs/curves" "$WORK/run$jobs/plots"
  # shellcheck disable=SC2086
  (cd "$WORK/run$jobs" && "$IDENT" --jobs "$jobs" "$@" $FILES > out.txt 2> err.txt; echo $? > status.txt)
}

for options in "--refine --models models --curves curves --plot plots" "--json --refine --best --models models"; do
  rm -rf "$WORK/run1" "$WORK/run4"
  # shellcheck disable=SC2086
  run_jobs 1 $options
  # shellcheck disable=SC2086
  run_jobs 4 $options
  [ "$(cat "$WORK/run1/status.txt")" = 1 ] || fail "$options: one process: exit status $(cat "$WORK/run1/status.txt")"
  diff -r "$WORK/run1" "$WORK/run4" > "$WORK/jobs.diff" || fail "$options: four processes differ from one: $(head -20 "$WORK/jobs.diff")"
  ls "$WORK/run4/models" | grep -q '^LAG1_[0-9][0-9]-2\.DAT$' ||
    fail "$options: the second LAG1 file's models do not take the next names"
  grep -q "WORD.csv:3: expected two numbers t, y" "$WORK/run4/err.txt" || fail "$options: the unreadable file's reason is missing"
done

# A worker that hangs on a named pipe is killed: its files (the pipe and
# the one after it in the same worker) are reported not done, the other
# worker's are all there, and the run ends with status 1.
mkfifo "$WORK/in/HANG.csv" || exit 1
"$IDENT" --jobs 2 --method 14 "$WORK/in/LAG1.DAT" "$WORK/in/HANG.csv" "$WORK/in/TWOLAG.DAT" "$WORK/in/LEAD.DAT" \
  > "$WORK/hang.out" 2> "$WORK/hang.err" &
ident=$!
# The worker of LAG1 and TWOLAG finishes and is waited for, and LAG1's
# rows are out (TWOLAG's wait for the pipe's file): the one left is the
# worker stuck on the pipe.
stuck=""
for _ in $(seq 1 200); do
  children=$(pgrep -P "$ident")
  if [ "$(echo "$children" | grep -c .)" = 1 ] && grep -q "LAG1" "$WORK/hang.out" 2>/dev/null; then
    stuck=$children
    break
  fi
  sleep 0.05
done
if [ -n "$stuck" ]; then
  kill -KILL "$stuck"
  for _ in $(seq 1 200); do kill -0 "$ident" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$ident" 2>/dev/null; then
    fail "the run still waits for the killed worker"
    kill -KILL "$ident"
  fi
  wait "$ident"
  [ $? = 1 ] || fail "killed worker: exit status not 1"
  grep -q "HANG.csv: not done: its worker process was killed by signal 9" "$WORK/hang.err" ||
    fail "killed worker: the pipe's file is not reported: $(cat "$WORK/hang.err")"
  grep -q "LEAD.DAT: not done" "$WORK/hang.err" || fail "killed worker: the file after the pipe is not reported"
  grep -q "LAG1.DAT" "$WORK/hang.out" && grep -q "TWOLAG.DAT" "$WORK/hang.out" ||
    fail "killed worker: the other worker's files are missing: $(cat "$WORK/hang.out")"
else
  fail "no worker was left stuck on the pipe"
  kill -KILL "$ident" 2>/dev/null
fi

# The run itself killed while a worker waits on the pipe: the worker goes
# with it instead of waiting on for ever.
"$IDENT" --jobs 2 --method 14 "$WORK/in/LAG1.DAT" "$WORK/in/HANG.csv" > "$WORK/orphan.out" 2>&1 &
ident=$!
waiting=""
for _ in $(seq 1 200); do
  children=$(pgrep -P "$ident")
  if [ "$(echo "$children" | grep -c .)" = 1 ] && grep -q "LAG1" "$WORK/orphan.out"; then
    waiting=$children
    break
  fi
  sleep 0.05
done
kill -KILL "$ident"
wait "$ident" 2>/dev/null
if [ -n "$waiting" ]; then
  for _ in $(seq 1 100); do kill -0 "$waiting" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$waiting" 2>/dev/null; then
    fail "a worker outlived the killed run"
    kill -KILL "$waiting"
  fi
else
  fail "no worker waited on the pipe"
fi

"$IDENT" --jobs 0 "$WORK/in/LAG1.DAT" > /dev/null 2> "$WORK/zero.err"
[ $? = 2 ] && grep -q -- "--jobs: a number of processes from 1" "$WORK/zero.err" || fail "--jobs 0 is not refused"

finish
