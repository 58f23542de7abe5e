#!/usr/bin/env python3
"""Start-up and idle cost of the client beside a floor program, measured by hand.

The floor (tools/startfloor) is a bare Qt widget program showing a 1024 x 738 window that
paints one picture (the table's felt) and ends after its first paint. Both write the moment
of their first flipped frame through MARDLE_FRAME_LOG. In one run, over several alternating
rounds, the script measures:

  - start: launch to the first painted frame (floor) or table (client);
  - peak memory: the floor's at its exit, the client's at the table;
  - waiting for Start at the local table: CPU (share of one core), context switches a
    second (all threads), frames flipped a second and how many were the whole window;
  - during a hand on auto-play with the default think time: CPU and context switches;
  - whether the browser engine (Qt WebEngine) and a GL library are mapped at the table;

and prints min and median of each with the client-to-floor ratios. The machine's load is
printed before and after: other work on it shows in every figure.

    python3 tools/measure_start_idle.py [--build build] [--runs 5] [--program OTHER_MARDLE]

--program runs another build of the client (say, one made before a change) on this build's
staged folder. The script builds what it runs unless --no-build is given.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def read_frames(path):
    """The flipped frames written so far: (ns, left, top, right, bottom, width, height)."""
    frames = []
    try:
        with open(path) as f:
            for line in f:
                fields = line.split()
                if len(fields) == 7:
                    frames.append(tuple(int(x) for x in fields))
    except FileNotFoundError:
        pass
    return frames


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def mapped(pid, names):
    with open(f"/proc/{pid}/maps") as f:
        text = f.read()
    return any(name in text for name in names)


class Sample:
    """Counters of a running process between two moments."""

    def __init__(self, pid, frame_log):
        self.pid, self.frame_log = pid, frame_log
        self.t0, self.cpu0, self.cs0 = time.monotonic_ns(), cpu_seconds(pid), context_switches(pid)

    def finish(self):
        t1, cpu1, cs1 = time.monotonic_ns(), cpu_seconds(self.pid), context_switches(self.pid)
        seconds = (t1 - self.t0) / 1e9
        frames = [f for f in read_frames(self.frame_log) if self.t0 <= f[0] <= t1]
        full = [f for f in frames if (f[1], f[2], f[3], f[4]) == (0, 0, f[5], f[6])]
        return {
            "cpu": 100.0 * (cpu1 - self.cpu0) / seconds,
            "cs": (cs1 - self.cs0) / seconds,
            "frames": len(frames) / seconds,
            "full": len(full),
        }


def run_floor(floor, picture, env, work):
    log = os.path.join(work, "floor-frames.txt")
    if os.path.exists(log):
        os.remove(log)
    start = time.monotonic_ns()
    process = subprocess.Popen([floor, picture], env=dict(env, MARDLE_FRAME_LOG=log))
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    frames = read_frames(log)
    if not frames:
        sys.exit("the floor program painted nothing")
    return {"start": (frames[0][0] - start) / 1e6, "memory": usage.ru_maxrss / 1024}


def start_client(program, env, log, extra):
    if os.path.exists(log):
        os.remove(log)
    start = time.monotonic_ns()
    process = subprocess.Popen([program], env=dict(env, MARDLE_FRAME_LOG=log, **extra),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 60
    while not read_frames(log):
        if process.poll() is not None or time.monotonic() > deadline:
            process.kill()
            sys.exit("the client showed no table")
        time.sleep(0.002)
    return process, (read_frames(log)[0][0] - start) / 1e6


def stop_client(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=2)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def run_client_idle(program, env, work, settle, seconds):
    log = os.path.join(work, "client-frames.txt")
    process, start = start_client(program, env, log, {})
    try:
        time.sleep(settle)
        sample = Sample(process.pid, log)
        time.sleep(seconds)
        result = sample.finish()
        result["start"] = start
        result["memory"] = peak_memory_mb(process.pid)
        result["webengine"] = mapped(process.pid, ["libQt6WebEngineCore"])
        result["gl"] = mapped(process.pid, ["libGLX", "libGL.so", "libEGL", "swrast", "libLLVM"])
    finally:
        stop_client(process)
    return result


def run_client_hand(program, env, work, settle, seconds):
    log = os.path.join(work, "hand-frames.txt")
    process, _ = start_client(program, env, log, {"MARDLE_AUTOPLAY": "1", "MARDLE_TABLE_SEED": "7"})
    try:
        time.sleep(settle)
        sample = Sample(process.pid, log)
        time.sleep(seconds)
        result = sample.finish()
    finally:
        stop_client(process)
    return {"hand_cpu": result["cpu"], "hand_cs": result["cs"], "hand_frames": result["frames"]}


def summary(values):
    return min(values), statistics.median(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=5, help="alternating rounds (default: 5)")
    parser.add_argument("--settle", type=float, default=2.0, help="seconds at the table before measuring")
    parser.add_argument("--wait", type=float, default=10.0, help="seconds measured while waiting for Start")
    parser.add_argument("--hand", type=float, default=10.0, help="seconds measured during a hand")
    parser.add_argument("--program", help="another client program to run on this build's staged folder")
    parser.add_argument("--no-build", action="store_true", help="run what is built")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    if not args.no_build:
        subprocess.run(["cmake", "--build", build, "--target", "Mardle", "mardle_startfloor", "Kestrune",
                        "Brindmoor", "Pallowin", "quorrel", "mardle_runtime"], check=True, stdout=subprocess.DEVNULL)
    floor = os.path.join(build, "tools", "startfloor", "mardle_startfloor")

    work = tempfile.mkdtemp(prefix="mardle-measure-")
    try:
        stage = os.path.join(work, "stage")
        shutil.copytree(os.path.join(build, "stage"), stage, symlinks=True)
        program = os.path.join(stage, "Mardle", "Mardle")
        if args.program:
            shutil.copy2(args.program, program)
        picture = os.path.join(stage, "Mardle", "Images", "view_back.png")
        env = dict(os.environ, MARDLE_MESSAGEBOX_ANSWER="default")
        env.setdefault("QT_QPA_PLATFORM", "offscreen")

        print(f"client: {args.program or program}")
        print(f"platform {env['QT_QPA_PLATFORM']}, {os.cpu_count()} cores, load average before: {load_average()}")
        floors, clients = [], []
        for round_ in range(args.runs):
            steps = [lambda: floors.append(run_floor(floor, picture, env, work)),
                     lambda: clients.append({**run_client_idle(program, env, work, args.settle, args.wait),
                                             **run_client_hand(program, env, work, args.settle, args.hand)})]
            for step in (steps if round_ % 2 == 0 else reversed(steps)):
                step()
        print(f"load average after: {load_average()}; {args.runs} alternating rounds, min / median")

        rows = [
            ("start to first painted frame, ms", "start", "start"),
            ("peak memory (floor at exit, client at the table), MB", "memory", "memory"),
        ]
        print(f"{'figure':58} {'floor':>16} {'client':>16} {'ratio':>14}")
        for title, floor_key, client_key in rows:
            f_min, f_med = summary([r[floor_key] for r in floors])
            c_min, c_med = summary([r[client_key] for r in clients])
            print(f"{title:58} {f_min:7.1f} /{f_med:7.1f} {c_min:7.1f} /{c_med:7.1f} "
                  f"{c_min / f_min:5.1f} /{c_med / f_med:5.1f}")
        client_rows = [
            ("waiting for Start: CPU, % of one core", "cpu"),
            ("waiting for Start: context switches a second", "cs"),
            ("waiting for Start: frames flipped a second", "frames"),
            ("waiting for Start: full-window frames in the window", "full"),
            ("hand on auto-play (800 ms think): CPU, % of one core", "hand_cpu"),
            ("hand on auto-play: context switches a second", "hand_cs"),
            ("hand on auto-play: frames flipped a second", "hand_frames"),
        ]
        for title, key in client_rows:
            c_min, c_med = summary([r[key] for r in clients])
            print(f"{title:58} {'':>16} {c_min:7.1f} /{c_med:7.1f}")
        print(f"{'browser engine mapped at the table':58} {'':>16} "
              f"{sum(r['webengine'] for r in clients)} of {len(clients)} runs")
        print(f"{'a GL library mapped at the table':58} {'':>16} {sum(r['gl'] for r in clients)} of {len(clients)} runs")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
