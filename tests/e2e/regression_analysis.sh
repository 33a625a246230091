# Regression analysis of a logged, noisy step response: the lag chain
# 2 e^(-0.5p) / (1.5p + 1)^3 with 2 % noise is refused raw (not monotone),
# smoothed with "Сглаживание" (isotonic) and kept, then identified by main
# menu item 3; the best refined model is taken with Enter and saved from
# the comparison window with F2. Its points and its result block are
# checked against the plant.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

mkdir "$WORK/home"
cp "$VELKANT_BIN" "$VELKANT_RUN_DIR/Velkant.cfg" "$WORK/home/"
python3 - "$WORK/home/NOISY.DAT" <<'PY'
import math, random, sys
random.seed(7)
def plant(t):
    x = (t - 0.5) / 1.5
    return 0.0 if x <= 0 else 2 * (1 - math.exp(-x) * (1 + x + x * x / 2))
with open(sys.argv[1], "w") as f:
    for i in range(200):
        t = 0.1 * i
        f.write("%.4f,%.5f\r\n" % (t, plant(t) + random.gauss(0, 0.04)))
PY

name() { printf '{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}%s{Enter}' "$1"; }
OPEN='{Right}{Right}{Right}{Enter}{Enter}'   # main menu item 4, a transient curve
LOAD='{F3}{Enter}{Enter}{Esc}'               # the only file, back to the main menu on item 4
RAW="{Left}{Enter}$(shot refused){Esc}"       # item 3 on the raw curve: a message
SMOOTH="{Left}{Enter}{Down}{Enter}{Enter}$(shot smoothed){Esc}{Enter}"  # item 2, smoothing, isotonic, kept
REGRESS="{Right}{Enter}$(shot ranking){Enter}$(shot window){F2}$(name MODEL.DAT){Enter}{Esc}"
keys="$OPEN$LOAD$RAW$SMOOTH$REGRESS{Right}{Right}{Right}{Enter}n"
RUN_FROM="$WORK/home" BIN="$WORK/home/velkant" run_keys regression "$keys"
expect_status 0 "noisy chain smoothed, analysed, model saved"

# The refusal is a message box (red body), the ranking a blue popup with
# the best row on a red bar; smoothing shows the raw curve in slot 3.
[ "$(count_pixels refused 4 200 160 440 190)" -gt 1000 ] || fail "no message for the raw curve"
[ "$(count_pixels ranking 12 71 75 560 84)" -gt 2000 ] || fail "no highlighted row in the ranking"
[ "$(count_pixels smoothed 1 361 280 400 287)" -gt 20 ] || fail "no label under slot 3"
[ "$(count_pixels smoothed 1 211 16 630 250)" -gt 50 ] || fail "the raw curve is not drawn"

python3 - "$WORK/home" <<'PY' || fail "the saved model"
import math, os, sys
home = sys.argv[1]
lines = open(os.path.join(home, "MODEL.DAT"), "rb").read().decode("cp866").split("\r\n")
pts = []
for line in lines:
    parts = line.split()
    if len(parts) >= 3 and parts[0].endswith(".") and parts[0][:-1].isdigit():
        pts.append((float(parts[1]), float(parts[2])))
K = float(lines[4].split()[-1])
block = [l for l in lines if "=" in l or "-  " in l]
gain = [float(l.split("=")[1]) for l in lines if l.startswith("Передаточный коэффицент усиления")]
def plant(t):
    x = (t - 0.5) / 1.5
    return 0.0 if x <= 0 else 2 * (1 - math.exp(-x) * (1 + x + x * x / 2))
bad = []
worst = max(abs(K * y - plant(t)) for t, y in pts if t <= 19.9)
if worst > 0.06:
    bad.append("the model's points stray %.4f from the plant (K %.4f)" % (worst, K))
if not gain or abs(gain[0] - 2) > 0.06:
    bad.append("the result block's gain %s, the plant's 2" % gain)
print("\n".join(bad) or "largest distance %.4f, gain %.4f" % (worst, gain[0]))
sys.exit(1 if bad else 0)
PY
finish
