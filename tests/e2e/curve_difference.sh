# The model's deviation from the object: a sample loaded, identified, the
# comparison window's F8 on slots 1 and 2 into slot 3, slots 3, 2 and 1
# saved with F2, slot 3's file loaded back into slot 4. The saved
# difference is checked against the saved object and model, interpolated
# here on the grid the curves share. Then the statistics menu from the main
# menu, which opens the same window.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

SAMPLES="$VELKANT_RUN_DIR"
mkdir "$WORK/home"
cp "$VELKANT_BIN" "$SAMPLES/Velkant.cfg" "$SAMPLES/LAG1.DAT" "$WORK/home/"

OPEN='{Right}{Right}{Right}{Enter}{Enter}'
LOAD='{F3}{Enter}{Enter}'                  # the only file listed
IDENT='{F6}{Enter}{Up}{Enter}'             # the first method, its defaults
DIFF='{F8}{Left}{Enter}{Right}{Enter}{Right}{Enter}'
name() { printf '{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}%s{Enter}' "$1"; }
save() { printf '{F2}%s{Enter}' "$(name "$1")"; }  # Enter takes the " Ok! "
keys="$OPEN$LOAD$IDENT$DIFF$(shot diff)$(save DIFF.DAT){Left}$(save MODEL.DAT){Left}$(save OBJ.DAT)"
keys="$keys{Right}{Right}{Right}{F3}$(name DIFF.DAT)$(shot loaded){Esc}{Esc}{Right}{Right}{Enter}n"
RUN_FROM="$WORK/home" BIN="$WORK/home/velkant" run_keys difference "$keys"
expect_status 0 "difference computed, saved and loaded back"

# Slot 3 labelled "A-B=C" in blue, its curve drawn; slot 4 after the load
# labelled with the file's name in yellow, drawn over it.
[ "$(count_pixels diff 1 361 280 400 287)" -gt 20 ] || fail "no label under slot 3"
[ "$(count_pixels diff 1 211 16 630 250)" -gt 50 ] || fail "the difference is not drawn"
[ "$(count_pixels loaded 14 429 280 460 287)" -gt 20 ] || fail "no label under slot 4"
[ "$(count_pixels loaded 14 211 16 630 250)" -gt 50 ] || fail "the loaded difference is not drawn"

python3 - "$WORK/home" <<'PY' || fail "the saved difference"
import sys, os
home = sys.argv[1]

def points(name):
    pts = []
    with open(os.path.join(home, name), "rb") as f:
        for line in f.read().decode("cp866").split("\r\n"):
            parts = line.split()
            if len(parts) >= 3 and parts[0].endswith(".") and parts[0][:-1].isdigit():
                pts.append((float(parts[1]), float(parts[2])))
    return pts

def at(curve, t):
    for (t0, y0), (t1, y1) in zip(curve, curve[1:]):
        if t0 <= t <= t1:
            return y0 if t1 == t0 else y0 + (y1 - y0) * (t - t0) / (t1 - t0)
    return curve[-1][1]

obj, model, diff = points("OBJ.DAT"), points("MODEL.DAT"), points("DIFF.DAT")
m = (len(obj) - 1 + len(model) - 1) // 2
end = min(obj[-1][0], model[-1][0])
h = end / m
bad = []
if len(diff) not in (m, m + 1):
    bad.append("%d points, expected %d" % (len(diff), m + 1))
for i, (t, y) in enumerate(diff):
    if abs(t - i * h) > 5e-4 * max(1, i * h):
        bad.append("point %d at %g, expected %g" % (i + 1, t, i * h))
    want = at(obj, i * h) - at(model, i * h)
    if abs(y - want) > 2e-3:
        bad.append("point %d: %g, expected %g" % (i + 1, y, want))
if any(abs(y) > 1e-3 for _, y in diff[1:]) is False:
    bad.append("the difference is zero everywhere")
print("\n".join(bad[:10]))
sys.exit(1 if bad else 0)
PY

# Main menu item 2: the statistics popup, Enter opens the comparison window
# on the (empty) object and model; Esc returns to the main menu, then Exit.
run_keys statistics "{Right}{Enter}$(shot menu){Down}{Enter}$(shot window){Esc}$(shot back){Right}{Right}{Right}{Right}{Enter}"
expect_status 0 "statistics menu"
# body, shadow, item 1 lit, frame; then the slot panel with the model's red
# bar; then the main menu again with item 2 lit over a cleared screen.
expect_pixels menu '102 22 248 78 230 44 105 40' '1 8 12 15'
expect_pixels window '222 285 300 292 230 270' '8 4 8'
expect_pixels back '141 12 40 15 300 200' '4 15 0'
finish
