#!/usr/bin/env python3
"""Start-up benchmark launcher: time from process start to first paint, and peak memory.

Each program is started with TRAFFIC_EXIT_ON_FIRST_PAINT=1, so it prints
"first-paint-ns <CLOCK_MONOTONIC ns>" after its first paint and exits. The launcher reads the same
clock just before it starts the process; the difference is the start-up time. Peak memory is the
child's maximum resident set size from wait4. The programs run in turn, interleaved, so that both
see the same machine load.
"""
import argparse
import os
import statistics
import sys
import time

# Only a hang reaches this: far above any honest start-up, on a loaded machine too.
TIMEOUT_S = 300.0


def run_once(program, cwd, env):
    read_end, write_end = os.pipe()
    actions = [(os.POSIX_SPAWN_DUP2, write_end, 1), (os.POSIX_SPAWN_CLOSE, read_end),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]  # Qt's chatter
    old_cwd = os.getcwd()
    os.chdir(cwd)
    try:
        start_ns = time.monotonic_ns()
        pid = os.posix_spawn(program, [program], env, file_actions=actions)
    finally:
        os.chdir(old_cwd)
    os.close(write_end)
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        done_pid, status, usage = os.wait4(pid, os.WNOHANG)
        if done_pid == pid:
            break
        if time.monotonic() > deadline:
            os.kill(pid, 9)
            os.wait4(pid, 0)
            os.close(read_end)
            sys.exit(f"{program}: no first paint within {TIMEOUT_S:.0f} s")
        time.sleep(0.002)
    with os.fdopen(read_end) as out:
        lines = [l.split() for l in out.read().splitlines()]
    stamps = [int(l[1]) for l in lines if len(l) == 2 and l[0] == "first-paint-ns"]
    if not stamps:
        sys.exit(f"{program}: printed no first-paint-ns line (exit status {status}); "
                 "is TRAFFIC_EXIT_ON_FIRST_PAINT handled?")
    return (stamps[0] - start_ns) / 1e6, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--cwd", required=True, help="current directory for both programs")
    parser.add_argument("program")
    parser.add_argument("baseline")
    args = parser.parse_args()

    env = dict(os.environ, TRAFFIC_EXIT_ON_FIRST_PAINT="1")
    programs = {"program": args.program, "baseline": args.baseline}
    for path in programs.values():  # warm the caches (fonts, libraries) before measuring
        run_once(path, args.cwd, env)
    times = {name: [] for name in programs}
    rss = {name: [] for name in programs}
    for _ in range(args.runs):
        for name, path in programs.items():
            ms, mib = run_once(path, args.cwd, env)
            times[name].append(ms)
            rss[name].append(mib)

    print(f"{'':10} {'first paint ms (median / min / max)':>38} {'peak RSS MiB (median)':>24}")
    for name, path in programs.items():
        t = times[name]
        print(f"{name:10} {statistics.median(t):16.1f} / {min(t):6.1f} / {max(t):6.1f}"
              f" {statistics.median(rss[name]):24.1f}   {os.path.basename(path)}")
    time_ratio = statistics.median(times["program"]) / statistics.median(times["baseline"])
    rss_ratio = statistics.median(rss["program"]) / statistics.median(rss["baseline"])
    print(f"ratio program/baseline: time {time_ratio:.2f} (goal <= 1.20), "
          f"memory {rss_ratio:.2f} (goal <= 1.10), {args.runs} runs each")
    met = time_ratio <= 1.2 and rss_ratio <= 1.1
    print("goal met" if met else "goal NOT met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
