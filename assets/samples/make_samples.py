#!/usr/bin/env python3
"""Writes the sample curves of assets/samples from known plants.

Each curve is the exact response of a transfer function, rounded to the
four significant digits of the data file's point lines. The transient
samples carry the plant itself as their transfer function, so that a
sample loaded into a slot of the comparison window shows the true plant
beside an identified model. Run it from this directory; it rewrites the
.DAT and .CSV files.
"""
import cmath
import math

CRLF = "\r\n"


def e10(v):
    return f"{v: .3E}"


def e17(v):
    return f"{v: .10E}"


def rounded(v):
    """The value as its E10 text gives it back (no negative zero)."""
    r = float(e10(v)) if abs(v) > 1e-12 else 0.0
    return 0.0 if r == 0 else r


def header(count, ordinate_name, abscissa_name):
    return [
        "Points of  Переходный процесс",
        "Created by programm MIRTAN",
        "",
        f"Number of points = {count}",
        "Коэфицент усиления K(pouwer)=" + e17(1.0),
        "Step is constant ",
        "N      Ось" + ordinate_name + "         Ось" + abscissa_name + "       Коментарий к точке",
    ]


def point(i, x, y, comment=None):
    line = f"{i}.   {e10(x)}   {e10(y)}"
    if comment is not None:
        line += " - " + comment
    return line


def block(form, K, m=0, n=1, B0=0.0, B1=0.0, A=(0.0, 0.0, 0.0, 0.0), tau=0.0, T1=0.0, T2=0.0):
    lines = ["", "Передаточная функция вида        -  " + str(form)]
    gain = "Передаточный коэффицент усиления = " + e17(K)
    t1 = "Постоянная времени T1            = " + e17(T1)
    t2 = "Постоянная времени T2            = " + e17(T2)
    delay = "Запаздывание Tau                 = " + e17(tau)
    order = "Порядок знаменателя              = " + str(n)
    coefficient = lambda name, v: " " * 28 + name + "   = " + e17(v)
    if form == 0:
        lines += [gain, t1, delay, order]
    elif form == 1:
        lines += [gain, "Полиномы числителя :", coefficient("B0", B0), coefficient("B1", B1),
                  "Полиномы знаменателя :"]
        lines += [coefficient(f"A{k}", A[k]) for k in range(4)]
        lines += [delay, order, "Порядок числителя                = " + str(m)]
    elif form == 2:
        lines += [gain, t1, t2, delay, order]
    return lines


def write(name, lines):
    with open(name, "wb") as f:
        f.write((CRLF.join(lines) + CRLF).encode("cp866"))


def transient(name, response, times, comments, tf):
    points = [point(i + 1, t, rounded(response(t)), comments.get(i + 1)) for i, t in enumerate(times)]
    write(name, header(len(points), "X", "t") + points + tf)


def frequency(name, response, omegas):
    points = []
    for i, w in enumerate(omegas):
        F = response(w)
        points.append(point(i + 1, rounded(F.real), rounded(F.imag), f"w={w:.4f}"))
    write(name, header(len(points), "Im", "Re") + points)


def grid(end, step):
    return [round(k * step, 10) for k in range(int(round(end / step)) + 1)]


# 2 e^(-p) / (3p + 1): a first-order lag with a delay.
def lag1(t):
    return 0.0 if t <= 1 else 2 * (1 - math.exp(-(t - 1) / 3))


# 1 / (2p + 1)^3: three equal lags.
def lag3(t):
    x = t / 2
    return 1 - math.exp(-x) * (1 + x + x * x / 2)


# 1.5 e^(-0.5p) / ((4p + 1)(p + 1)): two different lags and a delay.
def twolag(t):
    s = t - 0.5
    if s <= 0:
        return 0.0
    return 1.5 * (1 - (4 * math.exp(-s / 4) - math.exp(-s)) / 3)


# 3 (0.5p + 1) / (2p^2 + 3p + 1): a lead over two lags.
def lead(t):
    return 3 * (1 - 1.5 * math.exp(-0.5 * t) + 0.5 * math.exp(-t))


transient("LAG1.DAT", lag1, grid(20, 0.4),
          {1: "начало ступеньки", 4: "rising after the delay", 51: "steady state"},
          block(0, 2.0, n=1, T1=3.0, tau=1.0))
transient("LAG3.DAT", lag3, grid(30, 0.5), {1: "step"}, block(0, 1.0, n=3, T1=2.0))
transient("TWOLAG.DAT", twolag, grid(30, 0.5), {}, block(2, 1.5, n=1, T1=4.0, T2=1.0, tau=0.5))
transient("LEAD.DAT", lead, grid(15, 0.25), {1: "input step 0 -> 1"},
          block(1, 3.0, m=1, n=2, B0=1.0, B1=0.5, A=(1.0, 3.0, 2.0, 0.0)))

# 2 / (2p^2 + 3p + 1) from w = 0 to the crossing of the imaginary axis.
frequency("FREQ2.DAT", lambda w: 2 / complex(1 - 2 * w * w, 3 * w),
          grid(0.7, 0.05) + [1 / math.sqrt(2)])
# 1.5 / (p + 1)^3 from w = 0 to the crossing of the negative real axis.
frequency("FREQ3.DAT", lambda w: 1.5 / complex(1, w) ** 3, grid(1.7, 0.1) + [math.sqrt(3)])

# The same plant as LAG3.DAT as two columns of t and y.
with open("LAG3.CSV", "w", newline="") as f:
    f.write("t,y\n")
    for t in grid(30, 0.5):
        f.write(f"{t},{rounded(lag3(t))}\n")
