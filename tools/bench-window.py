#!/usr/bin/env python3
"""The window's speed and memory, as ratios against yardsticks measured in the
same run (the window on the offscreen platform):

  load     the window loading a memory from a dropped file through the wizard
           (bench_ui_load): the longest time its event loop went without a
           turn, and the peak memory of the process against the file size;
           memories of 1,000,000 and 10,000,000 sample lines and one of
           100,000 small datasets
  start    the program up to its first painted main window (startup_ombrix)
           against an empty Qt main window with a menu (startup_baseline),
           run in turns

Usage: tools/bench-window.py [BUILD_DIR] [--runs N] [--skip-10m] [--start-only]
"""
import argparse
import datetime
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(HERE), "data")

HEADER = [
    "Device:;    LF-Analyser",
    "SN:;        BENCH-0002",
    "CAL-DATE:;  26-01-15",
    "HW-Version:;2.1",
    "SW-Version:;1.23",
    "SW-Date:;   26-02-01",
    "SW-Time:;   10:20:30",
]


def small_datasets(path, count):
    """A memory of `count` single values, two lines each."""
    with open(path, "w", newline="\r\n", encoding="latin-1") as f:
        f.write("\n".join(HEADER) + "\n")
        for mem in range(1, count + 1):
            f.write("MEM#;D;PROBE;CHN;MODE;DATE;TIME;FILTER;DET;MAX;VALUE[T];VALID;FREQU[Hz]\n")
            f.write(f"{mem};N;INT_PRB;ALL;FST;26-03-{1 + mem % 28:02d};{mem // 3600 % 24:02d}:"
                    f"{mem // 60 % 60:02d}:{mem % 60:02d};5Hz..2KHz;RMS;LIVE;{1 + mem % 7}.2500E-06;OK;50\n")


def run(cmd, env):
    """Wall time in seconds, peak resident memory in bytes and standard output."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(cmd)}")
    return elapsed, usage.ru_maxrss * 1024, out


def environment(home):
    env = dict(os.environ)
    env.update({"QT_QPA_PLATFORM": "offscreen", "OMBRIX_HOME": home,
                "OMBRIX_SETTINGS": os.path.join(home, "Ombrix.conf"), "LC_ALL": "C"})
    return env


def load_row(build, name, path, env):
    elapsed, peak, out = run([os.path.join(build, "bench", "bench_ui_load"), "--benchmark_format=json"],
                             dict(env, OMBRIX_BENCH_FILE=path))
    bench = json.loads(out)["benchmarks"][0]
    if bench.get("error_occurred"):
        sys.exit(f"{name}: {bench.get('error_message')}")
    size = os.path.getsize(path)
    return (f"{name:<28} file {size / 1e6:7.1f} MB  load {bench['real_time']:8.0f} ms  "
            f"longest without a turn {bench['longest_gap_ms']:6.0f} ms (goal <= 100)  "
            f"peak {peak / 1e6:7.1f} MB  peak / file = {peak / size:5.1f} (goal <= {6 if 'small' in name else 4})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--skip-10m", action="store_true")
    parser.add_argument("--start-only", action="store_true", help="only the start-up row")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="ombrix-bench-window-")
    try:
        home = os.path.join(work, "home")
        os.makedirs(home)
        for name in ("DemoDat.dat", "Standard.dat", "OrvConf.dat", "Ombrix_HELP.HLP"):
            shutil.copy(os.path.join(DATA, name), home)
        env = environment(home)
        print(f"{datetime.date.today().isoformat()}, {os.cpu_count()} processors, offscreen platform")

        memories = [("1,000,000 lines", 1_000_000), ("10,000,000 lines", 10_000_000)]
        if args.skip_10m:
            memories = memories[:1]
        if args.start_only:
            memories = []
        for name, lines in memories:
            path = os.path.join(work, f"lines-{lines}.csv")
            subprocess.run([sys.executable, os.path.join(HERE, "make-big-transfer.py"), path, "--lines", str(lines)],
                           check=True)
            print(load_row(args.build, name, path, env))
            os.remove(path)
        if not args.start_only:
            path = os.path.join(work, "small.csv")
            small_datasets(path, 100_000)
            print(load_row(args.build, "100,000 small datasets", path, env))

        # Taken in turns, so that a machine busy with something else weighs
        # on both alike; the ratio is the median of the ratios of each turn.
        programs = (("ombrix", [os.path.join(args.build, "bench", "startup_ombrix"), "DATALOG"]),
                    ("baseline", [os.path.join(args.build, "bench", "startup_baseline")]))
        times = {name: [] for name, _ in programs}
        peaks = {name: [] for name, _ in programs}
        for _ in range(args.runs):
            for name, cmd in programs:
                elapsed, peak, _ = run(cmd, env)
                times[name].append(elapsed)
                peaks[name].append(peak)
        ratio = statistics.median(o / b for o, b in zip(times["ombrix"], times["baseline"]))
        print(f"start to main window shown: ombrix {statistics.median(times['ombrix']) * 1000:6.1f} ms "
              f"(peak {statistics.median(peaks['ombrix']) / 1e6:5.1f} MB), "
              f"empty Qt main window with a menu {statistics.median(times['baseline']) * 1000:6.1f} ms "
              f"(peak {statistics.median(peaks['baseline']) / 1e6:5.1f} MB), "
              f"ratio = {ratio:4.2f} (goal <= 2); median of {args.runs} turns")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
