# velkant-ident as a workbench: least-squares refinement, the best row,
# smoothing of noisy logs, pictures, curve files and the readable table.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

IDENT="$VELKANT_RUN_DIR/velkant-ident"
SAMPLES="$VELKANT_RUN_DIR"
cd "$WORK" || exit 1

# rows NAME 'python expression over rows (a list of dicts)' FILE
rows() {
  python3 - "$3" "$2" <<'PY' || fail "$1"
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
ok = eval(sys.argv[2])
if not ok:
    print([(r["method"], r["fit"], r.get("refined", {}).get("fit")) for r in rows])
sys.exit(0 if ok else 1)
PY
}

# Refinement: every identified row is refined, none fits worse, and on the
# two-lag sample the best refined row reaches the rounding of the file.
"$IDENT" --json --refine "$SAMPLES/TWOLAG.DAT" > refine.json || fail "refine: exit status"
rows "refine: every identified row has a refined model no worse than the method's" \
  "all(('refined' in r) == (r['result']['failure'] == 0) for r in rows) and \
   all(r['refined']['fit']['rms'] <= r['fit']['rms'] for r in rows if 'refined' in r)" refine.json
rows "refine: the best refined fit" "min(r['refined']['fit']['rms'] for r in rows if 'refined' in r) < 0.001" refine.json
rows "refine: time constants above 0, delays not below" \
  "all(r['refined']['T1'] > 0 and r['refined']['tau'] >= 0 for r in rows if 'refined' in r and r['refined']['form'] != 1)" \
  refine.json

# A frequency response: the frequency method's model refined against the
# points (1.5 / (p + 1)^3).
"$IDENT" --json --refine "$SAMPLES/FREQ3.DAT" > frequency.json || fail "frequency: exit status"
rows "frequency: the refined model fits better and is the plant" \
  "rows[0]['refined']['fit']['rms'] < rows[0]['fit']['rms'] / 10 and \
   abs(rows[0]['refined']['A2'] - 3) < 0.01 and abs(rows[0]['refined']['K'] - 1.5) < 0.01" frequency.json
# Its point at w = 0 read 10 % high: the refined gain differs from the
# normalisation's, and the model file holds the refined model all the same.
mkdir fmodels
sed '8s/1\.500E+00/1.650E+00/' "$SAMPLES/FREQ3.DAT" > FREQ3HI.DAT
"$IDENT" --json --refine --models fmodels FREQ3HI.DAT > high.json || fail "frequency model file: exit status"
python3 - high.json fmodels/FREQ3_01.DAT <<'PY' || fail "frequency model file: not the refined model"
import json, sys
refined = json.loads(open(sys.argv[1]).readline())["refined"]
lines = open(sys.argv[2], "rb").read().decode("cp866").split("\r\n")
K = float(lines[4].split("=")[1])
re0 = float(lines[7].split()[1])  # the point at w = 0: the gain alone
assert abs(K - refined["K"]) < 1e-6 and abs(K * re0 - refined["K"]) < 2e-3 * refined["K"], (K, re0, refined["K"])
PY

# --best: the one row of least rank. Refined models rank by
# 2 N ln(rms) + k ln N (k their own parameters, and the zero level where
# it was fitted; this log starts from its own zero): on a noisy two-lag log
# a third-order ratio fits the noise a little closer, which does not pay
# for its third parameter: each row a method left as one is lowered to
# the two lags, the best row (several rows refine to them).
python3 - <<'PY'
import math, random
random.seed(5)
with open("twolag_noisy.csv", "w") as f:
    f.write("time,value\n")
    for i in range(300):
        t = 0.05 * (i + 1)
        s = max(t - 1, 0)
        y = 1 - (2 * math.exp(-s / 2) - 0.5 * math.exp(-s / 0.5)) / 1.5
        f.write(f"{t:.3f},{1.5 * y + random.gauss(0, 0.03):.5f}\n")
PY
"$IDENT" --json --refine --smooth isotonic twolag_noisy.csv > ranked.json || fail "best: exit status"
"$IDENT" --json --refine --best --smooth isotonic twolag_noisy.csv > best.json || fail "best: exit status"
python3 - ranked.json best.json <<'PY' || fail "best: not a row of the two lags"
import json, math, sys
every = [json.loads(l) for l in open(sys.argv[1]) if "refined" in l]
best = [json.loads(l) for l in open(sys.argv[2])]
def own(r):
    f = r["refined"]
    return 1 if f["form"] == 0 else 2 if f["form"] == 2 else f["m"] + f["n"]
def rank(r):
    return 600 * math.log(r["refined"]["fit"]["rms"]) + (own(r) + r["refined"]["zeroFitted"]) * math.log(300)
least = min(every, key=rank)
third = [r for r in every if r["result"]["form"] == 1 and r["result"]["n"] == 3]
assert len(best) == 1 and abs(rank(best[0]) - rank(least)) < 1e-6, (best, least["method"])
assert best[0]["refined"]["form"] == 2 and third and all(own(r) == 2 for r in third), (best, third)
PY

# --zero: the output before the step is held under every refined model.
"$IDENT" --json --refine --smooth isotonic --zero 0 twolag_noisy.csv > zero.json || fail "zero: exit status"
rows "zero: refined models start from the given level" \
  "sum(r['refined']['fit']['rms'] < r['fit']['rms'] for r in rows if 'refined' in r) >= 10 and \
   all(abs(r['refined']['origin']) < 1e-12 and abs(r['origin']) > 1e-3 for r in rows \
       if 'refined' in r and r['refined']['fit']['rms'] < r['fit']['rms'])" zero.json

"$IDENT" --zero 0 --smooth isotonic --method 1 twolag_noisy.csv > /dev/null 2> unrefined.err ||
  fail "zero alone: exit status"
grep -q -- "--zero: only refined models start from it" unrefined.err || fail "zero alone: no word of it"

# A lag chain logged with noise: refused as it is (not monotone),
# identified after isotonic smoothing, with fits against the raw points
# near the noise; a median window leaves it refused.
python3 - <<'PY'
import math, random
random.seed(3)
with open("noisy.csv", "w") as f:
    f.write("time,value\n")
    for i in range(300):
        t = 0.05 * i
        x = max(t - 1, 0) / 1.5
        y = 1 - math.exp(-x) * (1 + x + x * x / 2)
        f.write(f"{t:.3f},{2 * y + random.gauss(0, 0.02):.5f}\n")
PY
# A file no method identifies is status 1, with the reason.
"$IDENT" --json noisy.csv > raw.json 2> raw.err
[ $? = 1 ] || fail "noisy: exit status"
rows "noisy: every method refuses the raw log" "all(r['result']['failure'] != 0 for r in rows)" raw.json
grep -qx "velkant-ident: noisy.csv: no method identified the curve: not monotone: noisy? try --smooth isotonic" raw.err ||
  fail "noisy: no reason given: $(cat raw.err)"
# Values that scatter over the whole range are no noisy step: no advice
# to smooth them.
python3 - <<'PY'
import random
random.seed(1)
with open("scatter.csv", "w") as f:
    f.write("time,value\n")
    for i in range(100):
        f.write(f"{0.1 * i:.2f},{0 if i == 0 else 1 if i == 99 else random.uniform(0, 1):.4f}\n")
PY
"$IDENT" scatter.csv > /dev/null 2> scatter.err
grep -qx "velkant-ident: scatter.csv: no method identified the curve: not a normalised step response" scatter.err ||
  fail "scatter: told as noise: $(cat scatter.err)"
"$IDENT" --json --refine --smooth isotonic noisy.csv > smooth.json || fail "smooth: exit status"
rows "smooth: identified, and fits to the raw points near the noise" \
  "sum(r['result']['failure'] == 0 for r in rows) >= 10 and \
   0.006 < min(r['refined']['fit']['rms'] for r in rows if 'refined' in r) < 0.02 and \
   all(r['smoothing'] == 'isotonic' for r in rows)" smooth.json
mkdir -p logs-of-furnace-zone-2-step-tests
cp noisy.csv logs-of-furnace-zone-2-step-tests/output-temperature.csv
"$IDENT" --smooth median:5 --method 14 logs-of-furnace-zone-2-step-tests/*.csv > median.out 2> median.err
[ $? = 1 ] && grep -q "not monotone: noisy? try --smooth isotonic" median.err || fail "median: exit status"
grep -q "smoothed (median of 5), fits to the raw points" median.out || fail "median: the table does not say so"
[ "$(awk '{ if (length($0) > 120) print }' median.out)" = "" ] || fail "median: lines wider than 120: $(cat median.out)"

# The table: at most 120 characters, only the parameters of each form, and
# nothing but the meaning on a failed row; also for a lag chain logged in
# milliseconds and millivolts, whose ratio has coefficients of many decades.
python3 - <<'PY'
import math
with open("ms.csv", "w") as f:
    for i in range(100):
        x = max(200 * i - 1000, 0) / 2000
        f.write(f"{200 * i},{0.002 * (1 - math.exp(-x) * (1 + x + x * x / 2)):.6g}\n")
PY
"$IDENT" --refine "$SAMPLES/LAG1.DAT" "$SAMPLES/LEAD.DAT" "$SAMPLES/FREQ3.DAT" ms.csv > table.out || fail "table: exit status"
python3 - table.out <<'PY' || fail "table: layout"
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert max(len(l) for l in lines) <= 120, max(lines, key=len)
forms = {"0": ["K", "tau", "T", "n"], "2": ["K", "tau", "T1", "T2", "n"],
         "1": ["K", "tau", "m", "n", "B0", "B1", "A0", "A1", "A2", "A3"]}
seen = set()
for l in lines:
    m = re.match(r"^ *\d+ .{31} ([012]) ", l)
    if m:
        names = re.findall(r"(\w+)=", l)
        assert names == forms[m.group(1)], l
        seen.add(m.group(1))
    elif "failed:" in l:
        assert re.match(r"^ *\d+ .{31} failed: [a-z ]+$", l), l
assert seen == {"0", "1", "2"}, seen
assert any("failed: method does not suit the curve" in l for l in lines)
PY

# Pictures: the measured curve in black and the best model in red inside
# the plot, a legend under it.
mkdir plots
"$IDENT" --refine --plot plots "$SAMPLES/TWOLAG.DAT" > /dev/null || fail "plot: exit status"
[ -f plots/TWOLAG.png ] || fail "plot: no TWOLAG.png"
[ "$($PNGPIX plots/TWOLAG.png --count 0 211 16 629 249)" -gt 150 ] || fail "plot: no measured curve"
[ "$($PNGPIX plots/TWOLAG.png --count 4 211 16 629 249)" -gt 150 ] || fail "plot: no model in red"
[ "$($PNGPIX plots/TWOLAG.png --count 4 216 270 240 275)" -gt 20 ] || fail "plot: no legend swatch of the best model"
[ "$($PNGPIX plots/TWOLAG.png --count 15 248 256 630 345)" -gt 300 ] || fail "plot: no legend text"
# A curve of 20 ms fills the plot rather than a strip at t = 0.
awk -F, '{ printf "%.6g,%s\n", $1 / 1000000, $2 }' ms.csv > fast.csv
"$IDENT" --refine --plot plots fast.csv > /dev/null || fail "plot: fast: exit status"
[ "$($PNGPIX plots/fast.png --count 0 420 16 629 249)" -gt 50 ] || fail "plot: fast: the curve is not spread over the plot"

# Curve files: a CSV written as a data file reads back to the same curve.
mkdir curves
"$IDENT" --json --method 11 --curves curves "$SAMPLES/LAG3.CSV" > csv.json || fail "curves: exit status"
[ -f curves/LAG3.DAT ] || fail "curves: no LAG3.DAT"
head -2 curves/LAG3.DAT | tail -1 | grep -q "Created by programm MIRTAN" || fail "curves: not a data file"
"$IDENT" --json --method 11 curves/LAG3.DAT > dat.json || fail "curves: the data file does not read"
python3 - csv.json dat.json <<'PY' || fail "curves: the data file identifies differently"
import json, sys
a, b = (json.loads(open(p).readline()) for p in sys.argv[1:])
assert abs(a["result"]["A1"] - b["result"]["A1"]) < 1e-3 * abs(a["result"]["A1"]), (a["result"], b["result"])
PY
# LAG3.DAT remarks "step" on its first point: still a step response's axes.
mkdir remark
"$IDENT" --method 11 --curves remark "$SAMPLES/LAG3.DAT" > /dev/null || fail "remark: exit status"
python3 - remark/LAG3.DAT <<'PY' || fail "remark: not the axes of a step response"
import sys
axes = open(sys.argv[1], "rb").read().decode("cp866").split("\r\n")[6]
assert "ОсьX" in axes and "Осьt" in axes, axes
PY

# A log of times since midnight keeps them only to four digits: no curve
# file, rather than one whose points share their times.
printf 't,y\n12345.6,0\n12345.7,0.5\n12345.8,1\n12345.9,1\n' > clock.csv
"$IDENT" --method 1 --curves curves clock.csv > /dev/null 2> clock.err && fail "clock: exit status 0"
[ -f curves/clock.DAT ] && fail "clock: a curve file of merged times"
grep -q "clock.DAT: not written, .* point 2 would take the time of the point before" clock.err || fail "clock: $(cat clock.err)"
finish
