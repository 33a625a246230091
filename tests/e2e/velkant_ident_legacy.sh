# velkant-ident --legacy: the methods' legacy forms, the DOS program's
# values, against the mended forms the tool (like velkant) uses without it;
# on 1 / (2p + 1)^3, the LAG3 sample.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

IDENT="$VELKANT_RUN_DIR/velkant-ident"
LAG3="$VELKANT_RUN_DIR/LAG3.CSV"

"$IDENT" --json --method 1,2,3 "$LAG3" > "$WORK/mended.json" || fail "mended: exit status"
"$IDENT" --json --legacy --method 1,2,3 "$LAG3" > "$WORK/legacy.json" || fail "legacy: exit status"

python3 - "$WORK/mended.json" "$WORK/legacy.json" <<'PY' || fail "mended and legacy results"
import json, sys
def rows(path):
    return {r["method"]: r["result"] for r in map(json.loads, open(path)) if r}
mended, legacy = rows(sys.argv[1]), rows(sys.argv[2])
# Mended Naslin: the three lags of T = 2 back.
for m in (2, 3):
    r = mended[m]
    assert r["failure"] == 0 and r["n"] == 3 and abs(r["T1"] - 2) < 0.03, (m, r)
# Legacy: Naslin-1 refuses the chain, Naslin-2 finds order 2, Strejc gives
# the DOS program's values to the last digit.
assert legacy[2]["failure"] == 3, legacy[2]
assert legacy[3]["failure"] == 0 and legacy[3]["n"] == 2, legacy[3]
s = legacy[1]
assert s["n"] == 2 and s["tau"] == 0.8301186943620187 and s["T1"] == 5.67954626765158, s
assert mended[1]["T1"] < 3, mended[1]
PY

# The workers of --jobs take the same forms as one process.
cp "$LAG3" "$WORK/a.csv"
cp "$LAG3" "$WORK/b.csv"
"$IDENT" --legacy --jobs 1 "$WORK/a.csv" "$WORK/b.csv" > "$WORK/one.txt" || fail "jobs 1: exit status"
"$IDENT" --legacy --jobs 2 "$WORK/a.csv" "$WORK/b.csv" > "$WORK/two.txt" || fail "jobs 2: exit status"
cmp -s "$WORK/one.txt" "$WORK/two.txt" || fail "--legacy with workers differs from one process"
grep -q 'Naslen-1 *failed' "$WORK/two.txt" || fail "--legacy did not reach the workers"

"$IDENT" --help | grep -q -- '--legacy' || fail "--help does not name --legacy"
finish
