#!/usr/bin/env python3
"""velkant-ident --refine against least-squares fits of each plant's own family.

Generates step responses of known plants with delays: lag chains of
orders 1-8, two- and three-lag plants, lead-lags with the zero between the
lags and outside them, and second-order plants with complex poles; each
clean and with 0.5, 2 and 5 % Gaussian noise (of the step). velkant-ident
runs once over each set (`--json --refine --best --smooth isotonic`); the
same curves are fitted with scipy.optimize.least_squares in the plant's
true family (its true structure, from its true parameters, the zero level
held at 0 as the plant has it). For each curve the distance from the
noise-free response of the best refined model and of the fit are
compared: a distance below 1e-6 of the step counts as the plant itself.

Then a log of 50,000 rows with 2 % noise, fitted by velkant-ident on all
its rows and by the true family's least squares on all of them.

    /usr/bin/python3 bench/scripts/refinement_targets.py build/run/velkant-ident

Needs python3-scipy (a Debian package); CI does not run it. It takes a few
minutes.
"""
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy import optimize

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_least_squares import chain, chain_den, model_response, step, write_csv  # noqa: E402


def fast_step(num, den, tau, t):
    """The unit step response of num/den delayed by tau at the times t:
    by residues where the poles are apart, else as step() computes it."""
    num, den = np.atleast_1d(np.asarray(num, float)), np.atleast_1d(np.asarray(den, float))
    n = len(den) - 1
    if n >= 1 and len(num) == 1 and den[0] > 0 and den[-1] > 0:
        T = (den[0] / den[-1]) ** (1.0 / n)
        if np.allclose(den, den[-1] * chain_den(T, n), rtol=1e-9, atol=0):
            return num[0] / den[-1] * chain([1.0, tau, T], t, n)
    poles = np.roots(den)
    apart = len(poles) < 2 or min(abs(a - b) for i, a in enumerate(poles) for b in poles[i + 1:]) > 1e-4 * max(abs(poles))
    if not apart or np.any(poles.real >= 0):
        return step(num, den, tau, t)
    s = np.maximum(t - tau, 0)
    y = np.full(t.shape, np.polyval(num, 0) / np.polyval(den, 0), dtype=complex)
    dden = np.polyder(den)
    for p in poles:
        y += np.polyval(num, p) / np.polyval(dden, p) / p * np.exp(p * s)
    y = y.real
    y[t <= tau] = 0
    return y


def best_model_response(row, t):
    """velkant-ident's refined model at the times t, in the file's units."""
    r = row["refined"]
    if r["form"] == 1:
        num = [r["B1"], r["B0"]] if r["m"] == 1 else [r["B0"]]
        den = [r["A3"], r["A2"], r["A1"], 1.0][3 - r["n"]:]
        return r["origin"] + r["K"] * fast_step(num, den, r["tau"], t)
    if r["form"] == 0:
        return r["origin"] + chain([r["K"], r["tau"], r["T1"]], t, r["n"])
    if r["form"] == 2:
        return r["origin"] + r["K"] * fast_step([1.0], np.polymul([r["T1"], 1.0], chain_den(r["T2"], r["n"])), r["tau"], t)
    return model_response(row, t)

POINTS = 500
AT_THE_PLANT = 1e-6  # of the step


# Each family: a name, how many plants, a maker of true parameters, the
# transfer function of parameters (num, den) and the time it settles in.
def chain_tf(p, n):
    return [1.0], chain_den(p[0], n)


def lags_tf(p):
    den = np.array([1.0])
    for T in p:
        den = np.polymul(den, [T, 1.0])
    return [1.0], den


def leadlag_tf(p):
    b, T1, T2 = p
    return [b, 1.0], np.polymul([T1, 1.0], [T2, 1.0])


def second_tf(p):
    A1, A2 = p
    return [1.0], [A2, A1, 1.0]


def families(rnd):
    out = []
    for i in range(16):
        n = 1 + i % 8
        T = rnd.uniform(0.5, 3)
        out.append(("chain%d_n%d" % (i, n), lambda p, n=n: chain_tf(p, n), [T], n * T + 3 * math.sqrt(n) * T))
    for i in range(8):
        T1, T2 = rnd.uniform(1, 5), rnd.uniform(0.1, 0.8)
        out.append(("twolag%d" % i, lags_tf, [T1, T1 * T2], T1 * (1 + T2)))
    for i in range(8):
        T1 = rnd.uniform(1, 4)
        p = [T1, T1 * rnd.uniform(0.3, 0.6), T1 * rnd.uniform(0.05, 0.25)]
        out.append(("threelag%d" % i, lags_tf, p, sum(p)))
    for i in range(12):
        T1, T2 = rnd.uniform(1, 4), rnd.uniform(0.2, 0.9)
        if i % 3 == 0:
            b = rnd.uniform(T2, T1)            # between the lags
        elif i % 3 == 1:
            b = rnd.uniform(1.2, 3) * T1       # beyond the larger: overshoot
        else:
            b = rnd.uniform(0.1, 0.9) * T2     # below the smaller
        out.append(("leadlag%d" % i, leadlag_tf, [b, T1, T2], T1 + T2 + abs(b)))
    for i in range(8):
        T, zeta = rnd.uniform(0.5, 2.5), rnd.uniform(0.3, 0.9)
        out.append(("second%d" % i, second_tf, [2 * zeta * T, T * T], 6 * T / zeta))
    return out


def plants(seed):
    rnd = random.Random(seed)
    made = []
    for name, tf, p, settle in families(rnd):
        tau, K = rnd.uniform(0, 2), rnd.uniform(0.5, 3)
        t = np.linspace(0, tau + 5 * settle, POINTS + 1)[1:]
        num, den = tf(p)
        made.append((name, tf, p, tau, K, t, K * fast_step(num, den, tau, t)))
    return made


def true_family_fit(tf, p, tau, K, t, y):
    """The least-squares fit of the plant's own structure from its true
    parameters (logs of the times), the zero level held at 0."""
    def response(q):
        num, den = tf(list(np.exp(q[2:])) if tf is not leadlag_tf else [q[2], *np.exp(q[3:])])
        return q[0] * fast_step(num, den, max(q[1], 0.0), t)
    start = [K, tau] + ([p[0], *np.log(p[1:])] if tf is leadlag_tf else list(np.log(p)))
    r = optimize.least_squares(lambda q: response(q) - y, start, x_scale="jac")
    return response(r.x)


def free_order_chain_fit(p, order, tau, K, t, y):
    """The least-squares lag chain of the order (1..15) that fits the
    noisy points best, as one would choose it without knowing the plant."""
    best = None
    for n in range(1, 16):
        fit = true_family_fit(lambda q, n=n: chain_tf(q, n), [p[0] * order / n], tau, K, t, y)
        r = rms(fit, y)
        if best is None or r < best[0]:
            best = (r, fit)
    return best[1]


FAMILY_PARAMETERS = {"chain": 1, "twolag": 2, "threelag": 3, "leadlag": 3, "second": 2}


def own(refined):
    """The parameters velkant-ident counts for a refined model."""
    form = refined["form"]
    return (1 if form == 0 else 2 if form == 2 else refined["m"] + refined["n"]) + refined["zeroFitted"]


def criterion(r, points, parameters):
    return 2 * points * math.log(max(r, 1e-15)) + parameters * math.log(points)


def rms(a, b):
    return math.sqrt(float(np.mean((a - b) ** 2)))


def run_ident(binary, files, extra=()):
    began = time.perf_counter()
    out = subprocess.run([binary, "--json", "--refine", "--best", "--smooth", "isotonic", *extra, "--", *files],
                         capture_output=True, text=True)
    rows = {}
    for line in out.stdout.splitlines():
        if line.strip():
            row = json.loads(line)
            rows[row["file"]] = row
    return rows, time.perf_counter() - began, out.returncode


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/run/velkant-ident"
    clean = plants(2027)
    ratios = []
    worst = {}
    for level in (0.0, 0.005, 0.02, 0.05):
        rnd = np.random.default_rng(17 + int(level * 1000))
        curves = [(name, tf, p, tau, K, t, y + rnd.normal(0, level * K, y.shape) if level else y)
                  for name, tf, p, tau, K, t, y in clean]
        with tempfile.TemporaryDirectory() as d:
            files = [write_csv(d, c[0], c[5], c[6]) for c in curves]
            rows, elapsed, status = run_ident(binary, files)
        ours_all, theirs_all = [], []
        preferred = 0
        for (name, tf, p, tau, K, t, y), f, truth in zip(curves, files, (c[6] for c in clean)):
            theirs_fit = true_family_fit(tf, p, tau, K, t, y)
            theirs = rms(theirs_fit, truth) / K
            ours = rms(best_model_response(rows[f], t), truth) / K if f in rows else float("inf")
            ratio = 1.0 if ours < AT_THE_PLANT else ours / max(theirs, AT_THE_PLANT)
            ratios.append(ratio)
            family = re.match("[a-z]+", name).group(0)
            worst[family, level] = max(worst.get((family, level), 0), ratio)
            ours_all.append(ours)
            if ratio > 1.05:
                r = rows.get(f, {})
                # Which the criterion prefers on the noisy points: the best
                # refined model, or the true family's fit (its own
                # parameters, the zero held as the plant has it).
                why = "search missed"
                if r:
                    mine = criterion(rms(best_model_response(r, t), y), len(t), own(r["refined"]))
                    if mine <= criterion(rms(theirs_fit, y), len(t), FAMILY_PARAMETERS[family]):
                        why = "the criterion prefers it"
                        preferred += 1
                print("  %4.1f %% %-14s best %-2s form %s: %.3e of the step, true family %.3e (%.2f x), %s" %
                      (100 * level, name, r.get("method"), r.get("refined", {}).get("form"), ours, theirs, ratio, why))
            if level == 0 and name.startswith("leadlag"):
                theirs_all.append(ours)
        chains_within = 0
        for (name, tf, p, tau, K, t, y), f, truth in zip(curves, files, (c[6] for c in clean)):
            if not name.startswith("chain") or f not in rows:
                continue
            order = int(name.split("_n")[1])
            theirs = rms(free_order_chain_fit(p, order, tau, K, t, y), truth) / K
            ours = rms(best_model_response(rows[f], t), truth) / K
            chains_within += ours < AT_THE_PLANT or ours <= 1.05 * theirs
        print("  lag chains: within 5 %% of the least-squares chain of the order that fits the points best on %d of 16" %
              chains_within)
        within = sum(r <= 1.05 for r in ratios[-len(curves):])
        print("noise %.1f %%: %d curves, exit %d, %.2f s; within 5 %% of the true family's fit on %d, "
              "worst %.2f x; of the others the criterion prefers the best refined model to the true family's fit "
              "on %d" % (100 * level, len(curves), status, elapsed, within, max(ratios[-len(curves):]), preferred))
        if level == 0:
            print("  clean lead-lags: farthest from the plant %.2e of the step" % max(theirs_all))
    print("all: %d curves, within 5 %% on %d (%.1f %%), within 2 x on %d, worst %.2f x" %
          (len(ratios), sum(r <= 1.05 for r in ratios), 100.0 * sum(r <= 1.05 for r in ratios) / len(ratios),
           sum(r <= 2 for r in ratios), max(ratios)))
    print("worst ratio by family and noise:")
    for family in sorted({f for f, _ in worst}):
        print("  %-10s %s" % (family, "  ".join("%.2f" % worst[family, lv] for lv in (0.0, 0.005, 0.02, 0.05))))

    # A long log: 50,000 rows of a two-lag plant with a delay, 2 % noise.
    T1, T2, tau, K = 3.0, 0.7, 1.2, 2.0
    t = np.linspace(0, tau + 8 * (T1 + T2), 50001)[1:]
    num, den = lags_tf([T1, T2])
    truth = K * fast_step(num, den, tau, t)
    y = truth + np.random.default_rng(50).normal(0, 0.02 * K, t.shape)
    with tempfile.TemporaryDirectory() as d:
        f = write_csv(d, "long", t, y)
        rows, elapsed, status = run_ident(binary, [f])
    ours = rms(best_model_response(rows[f], t), truth) / K
    theirs = rms(true_family_fit(lags_tf, [T1, T2], tau, K, t, y), truth) / K
    print("50,000 rows, 2 %% noise: best refined model %.3e of the step from the plant, the true family's fit on "
          "all rows %.3e (%.2f x); velkant-ident %.2f s, exit %d" % (ours, theirs, ours / theirs, elapsed, status))


if __name__ == "__main__":
    main()
