#!/usr/bin/env python3
"""Writes a transfer text of many small datasets for the speed measurements:
COUNT datasets (100,000 by default, about 21 MB), in every ten three single
values, three timed series of eight samples, a harmonics list (every fifth
of them a grid of eight points instead) and a spectrum of eight lines; every
seventh dataset has a comment."""
import argparse
import random

HEADER = [
    "Device:;    LF-Analyser",
    "SN:;        BENCH-0002",
    "CAL-DATE:;  26-01-15",
    "HW-Version:;2.1",
    "SW-Version:;1.23",
    "SW-Date:;   26-02-01",
    "SW-Time:;   10:20:30",
]


def when(mem):
    return f"26-03-{1 + mem % 28:02d};{8 + mem % 10:02d}:{mem % 60:02d}:{(mem * 7) % 60:02d}"


def value(rnd, scale=2e-6):
    return f"{scale * (1.0 + 0.5 * rnd.random()):.4E}"


def normal(mem, rnd):
    return [
        "MEM#;D;PROBE;CHN;MODE;DATE;TIME;FILTER;DET;MAX;VALUE[T];VALID",
        f"{mem};N;INT_PRB;ALL;FST;{when(mem)};5Hz..2KHz;RMS;LIVE;{value(rnd)};OK",
    ]


def series(mem, rnd):
    lines = [
        "MEM#;D;PROBE;CHN;MODE;DATE;TIME;STEP;FILTER;DET",
        f"{mem};A;INT_PRB;ALL;FST;{when(mem)};00:00:01;5Hz..2KHz;RMS",
        "N;VALUE[T];VALID;",
    ]
    lines += [f"{n};{value(rnd)};OK;" for n in range(1, 9)]
    return lines


def grid(mem, rnd):
    lines = [
        "MEM#;D;PROBE;CHN;MODE;DATE;FILTER;DET",
        f"{mem};M;INT_PRB;ALL;FST;{when(mem).split(';')[0]};5Hz..2KHz;RMS",
        "N;X;Y;Z;TIME;MAX;VALUE[T];VALID",
    ]
    lines += [f"{n + 1};{1 + n % 4};{1 + n // 4};1;09:30:{n:02d};LIVE;{value(rnd)};OK" for n in range(8)]
    return lines


def harmonics(mem, rnd):
    lines = [
        "MEM#;D;PROBE;CHN;MODE;DATE;TIME;DET;MAX;VALID",
        f"{mem};L;INT_PRB;ALL;HAR;{when(mem)};ACT;LIVE;OK",
        "F1[Hz];50.02",
        f"V1[T];{value(rnd)}",
    ]
    lines += [f"K{k}[%];{rnd.random() * 5:.4f}" for k in range(2, 10)]
    lines += ["KT[%];8.3350", "KN[%];8.3062"]
    return lines


def spectrum(mem, rnd):
    lines = [
        "MEM#;D;PROBE;CHN;MODE;DATE;TIME;F_RANGE;DET;MAX;VALID;DF[HZ]",
        f"{mem};V;INT_PRB;ALL;FFT;{when(mem)};5Hz..2KHz;ACT;LIVE;OK;1",
        "N;VALUE[T];",
    ]
    lines += [f"{n};{value(rnd, 1e-9)}" for n in range(8)]
    return lines


KINDS = [normal, series, normal, series, normal, harmonics, normal, series, normal, spectrum]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--count", type=int, default=100_000)
    args = parser.parse_args()
    rnd = random.Random(11)
    out = list(HEADER)
    for mem in range(1, args.count + 1):
        kind = KINDS[(mem - 1) % len(KINDS)]
        if kind is harmonics and (mem // 10) % 5 == 0:
            kind = grid
        out.extend(kind(mem, rnd))
        if mem % 7 == 0:
            out.append(f"COMMENT; point {mem}, near the cable duct")
    with open(args.out, "w", newline="\r\n", encoding="latin-1") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
