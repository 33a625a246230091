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
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy import optimize

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_least_squares import chain_den, model_response, step, write_csv  # noqa: E402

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
        made.append((name, tf, p, tau, K, t, K * step(num, den, tau, t)))
    return made


def true_family_fit(tf, p, tau, K, t, y):
    """The least-squares fit of the plant's own structure from its true
    parameters (logs of the times), the zero level held at 0."""
    def response(q):
        num, den = tf(list(np.exp(q[2:])) if tf is not leadlag_tf else [q[2], *np.exp(q[3:])])
        return q[0] * step(num, den, max(q[1], 0.0), t)
    start = [K, tau] + ([p[0], *np.log(p[1:])] if tf is leadlag_tf else list(np.log(p)))
    r = optimize.least_squares(lambda q: response(q) - y, start, x_scale="jac")
    return response(r.x)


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
        for (name, tf, p, tau, K, t, y), f, truth in zip(curves, files, (c[6] for c in clean)):
            theirs = rms(true_family_fit(tf, p, tau, K, t, y), truth) / K
            ours = rms(model_response(rows[f], t), truth) / K if f in rows else float("inf")
            ratio = 1.0 if ours < AT_THE_PLANT else ours / max(theirs, AT_THE_PLANT)
            ratios.append(ratio)
            family = name.rstrip("0123456789_n")
            worst[family, level] = max(worst.get((family, level), 0), ratio)
            ours_all.append(ours)
            if ratio > 1.05:
                r = rows.get(f, {})
                print("  %4.1f %% %-14s best %-2s form %s: %.3e of the step, true family %.3e (%.2f x)" %
                      (100 * level, name, r.get("method"), r.get("refined", {}).get("form"), ours, theirs, ratio))
            if level == 0 and name.startswith("leadlag"):
                theirs_all.append(ours)
        within = sum(r <= 1.05 for r in ratios[-len(curves):])
        print("noise %.1f %%: %d curves, exit %d, %.2f s; within 5 %% of the true family's fit on %d, "
              "worst %.2f x" % (100 * level, len(curves), status, elapsed, within, max(ratios[-len(curves):])))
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
    truth = K * step(num, den, tau, t)
    y = truth + np.random.default_rng(50).normal(0, 0.02 * K, t.shape)
    with tempfile.TemporaryDirectory() as d:
        f = write_csv(d, "long", t, y)
        rows, elapsed, status = run_ident(binary, [f])
    ours = rms(model_response(rows[f], t), truth) / K
    theirs = rms(true_family_fit(lags_tf, [T1, T2], tau, K, t, y), truth) / K
    print("50,000 rows, 2 %% noise: best refined model %.3e of the step from the plant, the true family's fit on "
          "all rows %.3e (%.2f x); velkant-ident %.2f s, exit %d" % (ours, theirs, ours / theirs, elapsed, status))


if __name__ == "__main__":
    main()
