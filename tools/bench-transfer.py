#!/usr/bin/env python3
"""Speed and memory of reading and exporting transfer texts, as ratios against
baselines measured in the same run. Each ratio is the median of the ratios of
runs taken in turns (program, baseline, program, baseline, ...), so that a
machine busy with other work slows both sides of a pair alike.

  info 1M     ombrix-cli info on ~1,000,000 sample and element lines (20 MB,
              few large datasets) against `wc -l` on the same file, CPU time
  info 10M    the same on ~10,000,000 lines (200 MB), CPU time
  info small  ombrix-cli info on 100,000 small datasets (21 MB,
              tools/make-small-transfer.py) against `wc -l`, wall time
  small/large info on the small datasets against info on large datasets of
              the same number of bytes, time per byte (wall and CPU)
  peak        peak resident memory of info against the file size, per file
  csv         Python's csv module reading the 1M file with float conversion
              against info (wall)
  export      ombrix-cli export of the 1M file against `cp` of the files it
              writes (wall)

Usage: tools/bench-transfer.py [BUILD_DIR] [--runs N] [--rows ROW,...]
                               [--keep DIR] [--lines N] [--big-lines N]
"""
import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

CSV_READER = r"""
import csv, sys
count = 0
with open(sys.argv[1], newline='', encoding='latin-1') as f:
    for row in csv.reader(f, delimiter=';'):
        for cell in row:
            try:
                float(cell)
                count += 1
            except ValueError:
                pass
print(count)
"""

ROWS = ["info1m", "info10m", "small", "peak", "csv", "export"]


class Sample:
    def __init__(self, wall, cpu, rss):
        self.wall, self.cpu, self.rss = wall, cpu, rss


def run(cmd, env=None):
    """Wall time, CPU time (user + system) in seconds and peak resident memory
    in bytes of one command."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(cmd)}")
    return Sample(elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024)


def in_turns(a, b, runs, env=None):
    """Runs a and b in turns; the samples of each."""
    sa, sb = [], []
    run(a, env), run(b, env)  # caches warm
    for _ in range(runs):
        sa.append(run(a, env))
        sb.append(run(b, env))
    return sa, sb


def median_ratio(sa, sb, field, per_a=1.0, per_b=1.0):
    return statistics.median((getattr(x, field) / per_a) / (max(getattr(y, field), 1e-6) / per_b)
                             for x, y in zip(sa, sb))


def med(samples, field):
    return statistics.median(getattr(s, field) for s in samples)


def generate(work, name, args):
    path = os.path.join(work, name)
    if not os.path.exists(path):
        subprocess.run([sys.executable] + args + [path], check=True)
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--big-lines", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--rows", default=",".join(ROWS), help="any of " + ",".join(ROWS))
    parser.add_argument("--keep", help="folder for the generated files, kept for the next run")
    args = parser.parse_args()
    rows = set(args.rows.split(","))
    cli = os.path.join(args.build, "ombrix-cli")
    work = args.keep or tempfile.mkdtemp(prefix="ombrix-bench-")
    os.makedirs(work, exist_ok=True)
    env = dict(os.environ, LC_ALL="C", OMBRIX_SETTINGS=os.path.join(work, "settings.ini"))
    big = lambda lines: [os.path.join(HERE, "make-big-transfer.py"), "--lines", str(lines)]
    results = []

    def row(name, value, goal, unit=""):
        results.append(f"{name:<52} {value:8.2f}{unit}   (goal {goal})")

    try:
        data = generate(work, f"large_{args.lines}.csv", big(args.lines))
        size = os.path.getsize(data)
        info = [cli, "info", data]
        wc = ["wc", "-l", data]
        if rows & {"info1m", "peak", "csv"}:
            si, sw = in_turns(info, wc, args.runs, env)
            print(f"1M:    {size / 1e6:.1f} MB; info {med(si, 'wall') * 1e3:.0f} ms wall, "
                  f"{med(si, 'cpu') * 1e3:.0f} ms CPU; wc -l {med(sw, 'wall') * 1e3:.1f} ms wall, "
                  f"{med(sw, 'cpu') * 1e3:.1f} ms CPU")
            if "info1m" in rows:
                row("info 1M lines / wc -l, CPU time", median_ratio(si, sw, "cpu"), "<= 8")
                row("info 1M lines / wc -l, wall time", median_ratio(si, sw, "wall"), "-")
            if "peak" in rows:
                row("info 1M lines: peak memory / file size", max(s.rss for s in si) / size, "<= 3")

        if rows & {"info10m", "peak"}:
            data10 = generate(work, f"large_{args.big_lines}.csv", big(args.big_lines))
            size10 = os.path.getsize(data10)
            si, sw = in_turns([cli, "info", data10], ["wc", "-l", data10], max(3, args.runs // 2), env)
            print(f"10M:   {size10 / 1e6:.1f} MB; info {med(si, 'wall') * 1e3:.0f} ms wall, "
                  f"{med(si, 'cpu') * 1e3:.0f} ms CPU; wc -l {med(sw, 'wall') * 1e3:.1f} ms wall, "
                  f"{med(sw, 'cpu') * 1e3:.1f} ms CPU")
            if "info10m" in rows:
                row("info 10M lines / wc -l, CPU time", median_ratio(si, sw, "cpu"), "<= 10")
                row("info 10M lines / wc -l, wall time", median_ratio(si, sw, "wall"), "-")
            if "peak" in rows:
                row("info 10M lines: peak memory / file size", max(s.rss for s in si) / size10, "<= 3")

        if rows & {"small", "peak"}:
            small = generate(work, "small_100000.csv", [os.path.join(HERE, "make-small-transfer.py")])
            size_small = os.path.getsize(small)
            ss, sw = in_turns([cli, "info", small], ["wc", "-l", small], args.runs, env)
            print(f"small: {size_small / 1e6:.1f} MB; info {med(ss, 'wall') * 1e3:.0f} ms wall, "
                  f"{med(ss, 'cpu') * 1e3:.0f} ms CPU; wc -l {med(sw, 'wall') * 1e3:.1f} ms wall")
            if "small" in rows:
                row("info 100,000 small datasets / wc -l, wall time", median_ratio(ss, sw, "wall"), "<= 25")
                # Large datasets of about the same bytes: lines in proportion.
                lines = round(args.lines * size_small / size)
                same = generate(work, f"large_{lines}.csv", big(lines))
                ss2, sl = in_turns([cli, "info", small], [cli, "info", same], args.runs, env)
                per_small, per_large = size_small, os.path.getsize(same)
                row("info small / large datasets (same bytes), wall",
                    median_ratio(ss2, sl, "wall", per_small, per_large), "<= 2")
                row("info small / large datasets (same bytes), CPU",
                    median_ratio(ss2, sl, "cpu", per_small, per_large), "-")
            if "peak" in rows:
                row("info 100,000 small datasets: peak memory / file size",
                    max(s.rss for s in ss) / size_small, "<= 3")

        if "csv" in rows:
            script = os.path.join(work, "read_csv.py")
            with open(script, "w") as f:
                f.write(CSV_READER)
            sp, si = in_turns([sys.executable, script, data], info, max(1, args.runs // 2), env)
            row("python csv / info, wall time", median_ratio(sp, si, "wall"), ">= 10")

        if "export" in rows:
            out = os.path.join(work, "out", "export.csv")
            shutil.rmtree(os.path.dirname(out), ignore_errors=True)
            os.makedirs(os.path.dirname(out))
            export = [cli, "export", data, "-o", out, "--list-sep", ";", "--decimal", "."]
            run(export, env)
            parts = sorted(glob.glob(os.path.join(work, "out", "*.csv")))
            copies = os.path.join(work, "copies")
            os.makedirs(copies, exist_ok=True)
            se, sc = in_turns(export, ["cp"] + parts + [copies], args.runs, env)
            row(f"export ({len(parts)} files) / cp of its files, wall", median_ratio(se, sc, "wall"), "<= 10")

        print(f"\nmedians of {args.runs} alternating runs ({time.strftime('%Y-%m-%d')}, "
              f"{os.cpu_count()} processors)")
        for line in results:
            print(line)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
