#!/usr/bin/env python3
"""velkant-ident --refine against least-squares fits made with scipy.

Generates a few dozen step responses of known plants (lag chains, two-lag
plants and lead-lags, with delays), clean and with 0.5 % and 2 % Gaussian
noise, runs velkant-ident once over each set, fits the same curves with
scipy.optimize.least_squares (a second-order-plus-delay model, and a lag
chain of free order), and prints how the two compare and how long each
took. On the noisy curves velkant-ident is either told the zero level
(the output before the step) with --zero, or not, when it holds the zero
level at the file's own zero or fits it, whichever the information
criterion prefers; the SOPDT fit starts from 0 or fits a zero level of
its own. The pairings are printed.

Run it from the repository after `make build` (Release), on a machine
otherwise at rest; it takes about a minute:

    /usr/bin/python3 bench/scripts/compare_least_squares.py build/run/velkant-ident

The clean curves are timed twice on velkant-ident's side: with its
default of one worker process per processor, and with --jobs 1 (one
process, as the scipy script runs); both ratios are printed.

Needs python3-scipy (a Debian package); CI does not run it.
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
from scipy import optimize, signal

POINTS = 500
# The curves are written with 9 significant digits: fits closer than this
# (in normalised units) are at the rounding of the data, and equal.
FLOOR = 1e-7


def step(num, den, tau, t):
    """Unit step response of num/den delayed by tau at the ascending times
    t: the exact (zero-order hold) transition of a state-space realisation
    over each interval, one matrix exponential per distinct interval."""
    from scipy import linalg
    A, B, C, D = signal.tf2ss(num, den)
    k = A.shape[0]
    M = np.zeros((k + 1, k + 1))
    y = np.zeros_like(t)
    x = np.zeros(k)
    at, last_h, E = 0.0, None, None
    for i, ti in enumerate(t):
        s = ti - tau
        if s <= 0:
            continue
        h = s - at
        if last_h is None or abs(h - last_h) > 1e-6 * h:
            M[:k, :k], M[:k, k] = A * h, B[:, 0] * h
            E, last_h = linalg.expm(M), h
        x = E[:k, :k] @ x + E[:k, k]
        at += last_h
        y[i] = C[0] @ x + D[0, 0]
    return y


def chain_den(T, n):
    den = np.array([1.0])
    for _ in range(n):
        den = np.polymul(den, [T, 1.0])
    return den


def plants(seed):
    rnd = random.Random(seed)
    out = []
    for i in range(12):
        n = 1 + i % 6
        T = rnd.uniform(0.5, 3)
        out.append(("chain%d" % i, [1.0], chain_den(T, n), rnd.uniform(0, 2), rnd.uniform(0.5, 3), n * T))
    for i in range(12):
        T1, T2 = rnd.uniform(1, 5), rnd.uniform(0.1, 1.5)
        out.append(("twolag%d" % i, [1.0], np.polymul([T1, 1], [T2, 1]), rnd.uniform(0, 2), rnd.uniform(0.5, 3), T1 + T2))
    for i in range(12):
        T1, T2 = rnd.uniform(1, 4), rnd.uniform(0.2, 1.5)
        b = rnd.uniform(0.1, 0.8) * T1
        out.append(("leadlag%d" % i, [b, 1.0], np.polymul([T1, 1], [T2, 1]), rnd.uniform(0, 2), rnd.uniform(0.5, 3), T1 + T2))
    return out


def curves(seed):
    made = []
    for name, num, den, tau, K, scale in plants(seed):
        t = np.linspace(0, tau + 7 * scale, POINTS + 1)[1:]
        made.append((name, t, K * step(num, den, tau, t)))
    return made


def normalised(y):
    return (y - y[0]) / (y[-1] - y[0])


# ---- scipy least squares -------------------------------------------------

def sopdt(p, t):
    K, tau, T1, T2 = p
    s = np.maximum(t - tau, 0)
    if abs(T1 - T2) < 1e-6 * max(T1, T2):
        x = s / T1
        return K * (1 - np.exp(-x) * (1 + x))
    return K * (1 - (T1 * np.exp(-s / T1) - T2 * np.exp(-s / T2)) / (T1 - T2))


def chain(p, t, n):
    K, tau, T = p
    x = np.maximum(t - tau, 0) / T
    term, total = np.ones_like(x), np.ones_like(x)
    for k in range(1, n):
        term = term * x / k
        total = total + term
    return K * (1 - np.exp(-x) * total)


def start_values(t, y):
    K = y[-1]
    t05 = t[np.argmax(y >= 0.05 * K)]
    t63 = t[np.argmax(y >= 0.63 * K)]
    return K, t05, max(t63 - t05, 1e-3 * t[-1])


def fit_sopdt(t, y):
    K, tau, T = start_values(t, y)
    lo, hi = [0, 0, 1e-6, 1e-6], [np.inf, t[-1], np.inf, np.inf]
    r = optimize.least_squares(lambda p: sopdt(p, t) - y, [K, tau, 0.7 * T, 0.3 * T], bounds=(lo, hi))
    return r.x


def fit_sopdt_free_zero(t, y):
    """The same fit over a zero level of its own, as velkant-ident fits one
    when it is not told the output before the step."""
    K, tau, T = start_values(t, y)
    lo, hi = [0, -np.inf, 0, 1e-6, 1e-6], [np.inf, np.inf, t[-1], np.inf, np.inf]
    r = optimize.least_squares(lambda p: p[1] + sopdt([p[0], p[2], p[3], p[4]], t) - y,
                               [K, 0.0, tau, 0.7 * T, 0.3 * T], bounds=(lo, hi))
    return lambda tt: r.x[1] + sopdt([r.x[0], r.x[2], r.x[3], r.x[4]], tt)


def fit_chain(t, y, orders=range(1, 9)):
    K, tau, T = start_values(t, y)
    best = None
    for n in orders:
        r = optimize.least_squares(lambda p: chain(p, t, n) - y, [K, tau, T / n],
                                   bounds=([0, 0, 1e-6], [np.inf, t[-1], np.inf]))
        rms = math.sqrt(np.mean(r.fun ** 2))
        if best is None or rms < best[0]:
            best = (rms, r.x, n)
    return best


def form_response(form, m, n, B1, A, K, offset, tau, T1, T2, t):
    """Step response of one of velkant's three forms, for the equivalent fits."""
    s = np.maximum(t - tau, 0)
    if form == 0:
        return offset + chain([K, tau, T1], t, n)
    if form == 2:
        den = np.polymul([T1, 1.0], chain_den(T2, n))
        return offset + K * step([1.0], den, tau, t)
    num = [B1, 1.0] if m == 1 else [1.0]
    den = [A[3], A[2], A[1], 1.0][3 - n:]
    return offset + K * step(num, den, tau, t)


def equivalent_refinements(t, y, rows):
    """What velkant-ident --refine does, with scipy: on each curve once, a
    lag chain of every order 1..15 from the step's moments, the lead-lags
    (two starts each) from the fits of orders 1 and 2 and the ratios of
    the fits of orders 2 and 3; for each identified row its own structure
    from the row's result, a ratio's lower structures, a two-lag model's
    lead-lags and ratio; then the three best once more over a free zero
    level. Every search over a free gain and delay, at most 60 residual
    evaluations as velkant-ident allows."""
    def search(residual, p0):
        r = optimize.least_squares(residual, p0, max_nfev=60)
        return float(np.mean(r.fun ** 2)), r.x

    def chain_fit(order, tau, T, free_zero=False):
        if free_zero:
            return search(lambda p: p[3] + chain([p[0], p[1], math.exp(p[2])], t, order) - y,
                          [1.0, tau, math.log(T), 0.0])
        return search(lambda p: chain([p[0], p[1], math.exp(p[2])], t, order) - y, [1.0, tau, math.log(T)])

    def ratio_fit(m, n, B1, A, tau):
        def residual(p):
            coeffs = list(p[2 + m:]) + [0.0] * (3 - n)
            return form_response(1, m, n, p[2] if m == 1 else 0, [1.0] + coeffs, p[0], 0.0, p[1], 0, 0, t) - y
        return search(residual, [1.0, tau] + ([B1] if m == 1 else []) + list(A[:n]))

    def lead_lags(A1, A2, n, tau):
        for zero, slower in ((0.5, 1.5), (2.0, 1.0)):
            ratio_fit(1, n, zero * A1, [A1 * slower, A2 * slower * slower], tau)

    # The shared searches.
    K, tau0, T0 = start_values(t, y)
    fits = {}
    for order in range(1, 16):
        fits[order] = chain_fit(order, tau0, max(T0 / order, 1e-3 * t[-1]))
    for order in (1, 2):
        T = math.exp(fits[order][1][2])
        lead_lags(order * T, T * T if order == 2 else 0.0, order, fits[order][1][1])
    for order in (2, 3):
        T = math.exp(fits[order][1][2])
        ratio_fit(0, order, 0, [order * T, 3 * T * T if order == 3 else T * T, T ** 3], fits[order][1][1])
    # Each row's own.
    for row in rows:
        r = row["result"]
        if r["failure"] != 0:
            continue
        form, m, n = r["form"], r["m"], r["n"]
        if form == 0:
            chain_fit(n, r["tau"], max(r["T1"], 1e-3 * t[-1]))
        elif form == 2:
            p0 = [1.0, r["tau"], math.log(max(r["T1"], 1e-3 * t[-1])), math.log(max(r["T2"], 1e-3 * t[-1]))]
            search(lambda p: form_response(2, 0, n, 0, None, p[0], 0.0, p[1], math.exp(p[2]), math.exp(p[3]), t) - y,
                   p0)
            if n == 1:
                T1, T2 = r["T1"], r["T2"]
                lead_lags(T1 + T2, T1 * T2, 2, r["tau"])
                ratio_fit(0, 2, 0, [T1 + T2, T1 * T2], r["tau"])
        else:
            A = [abs(r["A1"]), abs(r["A2"]), abs(r["A3"])]
            for mm in range(m, -1, -1):
                for nn in range(n, max(mm, 1) - 1, -1):
                    ratio_fit(mm, nn, r["B1"], A, r["tau"])
    best = sorted(fits.values(), key=lambda f: f[0])[:3]
    for order_fit in best:
        order = [k for k, v in fits.items() if v is order_fit][0]
        chain_fit(order, order_fit[1][1], math.exp(order_fit[1][2]), free_zero=True)


def rms(a, b):
    return math.sqrt(float(np.mean((a - b) ** 2)))


# ---- velkant-ident -------------------------------------------------------

def stiff_step(num, den, tau, t):
    """The step response by an implicit integrator: velkant's refined models
    may hold a nearly vanishing leading coefficient (a very fast pole),
    which signal.step does not integrate accurately."""
    from scipy import integrate
    A, B, C, D = signal.tf2ss(num, den)
    y = np.zeros_like(t)
    later = t > tau
    if not later.any():
        return y
    s = t[later] - tau
    sol = integrate.solve_ivp(lambda _, x: A @ x + B[:, 0], (0, s[-1]), np.zeros(A.shape[0]), method="Radau",
                              t_eval=s, rtol=1e-10, atol=1e-13, jac=lambda *_: A)
    y[later] = (C @ sol.y)[0] + D[0, 0]
    return y


def model_response(row, t):
    r = row["refined"]
    K, tau, form, n = r["K"], r["tau"], r["form"], r["n"]
    if form == 0:
        num, den = [1.0], chain_den(r["T1"], n)
    elif form == 2:
        num, den = [1.0], np.polymul([r["T1"], 1.0], chain_den(r["T2"], n))
    else:
        num = [r["B1"], r["B0"]] if r["m"] == 1 else [r["B0"]]
        den = [r["A3"], r["A2"], r["A1"], 1.0][3 - n:]
    return r["origin"] + K * stiff_step(num, den, tau, t)


def run_ident(binary, files, extra):
    began = time.perf_counter()
    out = subprocess.run([binary, "--json", "--refine", "--best", *extra, "--", *files],
                         capture_output=True, text=True)
    elapsed = time.perf_counter() - began
    rows = {json.loads(l)["file"]: json.loads(l) for l in out.stdout.splitlines() if l.strip()}
    return rows, elapsed, out.returncode, out.stderr


def write_csv(directory, name, t, y):
    path = os.path.join(directory, name + ".csv")
    with open(path, "w") as f:
        f.write("t,y\n")
        for a, b in zip(t, y):
            f.write("%.9g,%.9g\n" % (a, b))
    return path


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/run/velkant-ident"
    clean = curves(2026)
    with tempfile.TemporaryDirectory() as d:
        files = [write_csv(d, name, t, y) for name, t, y in clean]
        rows, ident_time, status, err = run_ident(binary, files, [])
        rows_one, one_time, _, _ = run_ident(binary, files, ["--jobs", "1"])
        began = time.perf_counter()
        fits = [(fit_sopdt(t, normalised(y)), fit_chain(t, normalised(y))) for _, t, y in clean]
        scipy_time = time.perf_counter() - began

    print("clean curves: %d, velkant-ident exit %d" % (len(clean), status))
    not_worse = within_two = 0
    for (name, t, y), f, (sop, ch) in zip(clean, files, fits):
        ours = rows[f]["refined"]["fit"]["rms"]
        sop_rms = rms(sopdt(sop, t), normalised(y))
        not_worse += ours <= sop_rms * (1 + 1e-3) or ours < FLOOR
        within_two += ours <= 2 * ch[0] or ours < FLOOR
        print("  %-10s best %-2d %-34s rms %.3e   SOPDT %.3e   chain(n=%d) %.3e" %
              (name, rows[f]["method"], rows[f]["name"], ours, sop_rms, ch[2], ch[0]))
    print("no worse than the least-squares SOPDT fit: %d of %d (%.0f %%)" %
          (not_worse, len(clean), 100.0 * not_worse / len(clean)))
    print("within 2 times of the free least-squares chain fit: %d of %d" % (within_two, len(clean)))
    print("time: velkant-ident %.3f s for all (%.3f s with --jobs 1), scipy %.3f s (SOPDT and chains n=1..8): "
          "%.1f times faster (%.1f with --jobs 1)" %
          (ident_time, one_time, scipy_time, scipy_time / ident_time, scipy_time / one_time))
    if rows_one != rows:
        print("velkant-ident: the rows of --jobs 1 differ from those of the default")
    with tempfile.TemporaryDirectory() as d:
        files = [write_csv(d, name, t, y) for name, t, y in clean]
        out = subprocess.run([binary, "--json", "--", *files], capture_output=True, text=True).stdout
    every = {}
    for line in out.splitlines():
        row = json.loads(line)
        every.setdefault(row["file"], []).append(row)
    # The equivalent script takes minutes over every curve: it is timed on
    # one curve in six, against velkant-ident on the same files.
    chosen = list(range(0, len(clean), 6))
    with tempfile.TemporaryDirectory() as d:
        some = [write_csv(d, clean[k][0], clean[k][1], clean[k][2]) for k in chosen]
        _, some_time, _, _ = run_ident(binary, some, [])
    began = time.perf_counter()
    for k in chosen:
        _, t, y = clean[k]
        equivalent_refinements(t, normalised(y), every[files[k]])
    equivalent_time = time.perf_counter() - began
    print("time: on %d of the curves, the same refinements with scipy (the searches velkant-ident makes) %.3f s, "
          "velkant-ident %.3f s: %.1f times faster" %
          (len(chosen), equivalent_time, some_time, equivalent_time / some_time))

    # The SOPDT model starts from 0, the zero level of these curves: that
    # fit is told the output before the step. velkant-ident is told it
    # with --zero 0, or else chooses between the file's zero and a fitted
    # one, and is compared with that fit and with an SOPDT fit that fits
    # a zero level of its own. Two least-squares fits
    # of one family end at the same minimum to the solvers' tolerance, and
    # their distances from the clean curve then differ by a few parts in
    # 10^5 either way: "at the solvers' precision" counts them as the
    # clean comparison above does (within 0.1 %).
    for level in (0.005, 0.02):
        rnd = np.random.default_rng(int(level * 1000))
        noisy = [(name, t, y + rnd.normal(0, level * y[-1], y.shape)) for name, t, y in clean]
        held = [lambda tt, p=fit_sopdt(t, y): sopdt(p, tt) for _, t, y in noisy]
        free = [fit_sopdt_free_zero(t, y) for _, t, y in noisy]
        for label, extra, theirs_of in (
                ("told the zero level (--zero 0), against the SOPDT fit from 0", ["--zero", "0"], held),
                ("not told the zero level, against the SOPDT fit with a free zero level", [], free),
                ("not told the zero level, against the SOPDT fit from 0", [], held)):
            with tempfile.TemporaryDirectory() as d:
                files = [write_csv(d, name, t, y) for name, t, y in noisy]
                rows, ident_time, status, err = run_ident(binary, files, ["--smooth", "isotonic", *extra])
            identified = sum(1 for f in files if f in rows)
            closer = precise = close = 0
            for (name, t, y), f, (_, _, truth), theirs_fit in zip(noisy, files, clean, theirs_of):
                if f not in rows:
                    continue
                ours = rms(model_response(rows[f], t), truth)
                theirs = rms(theirs_fit(t), truth)
                closer += ours <= theirs
                precise += ours <= theirs * (1 + 1e-3)
                close += ours <= 1.02 * theirs
            print("noise %.1f %%, %s: identified %d of %d; best refined model no further from the clean curve "
                  "on %d of %d (%.0f %%), at the solvers' precision on %d (%.0f %%), within 2 %% on %d; "
                  "velkant-ident %.3f s" %
                  (100 * level, label, identified, len(noisy), closer, identified,
                   100.0 * closer / max(identified, 1), precise, 100.0 * precise / max(identified, 1), close,
                   ident_time))

if __name__ == "__main__":
    main()
