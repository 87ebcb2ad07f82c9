#!/usr/bin/python3
"""A second, separate measure of the time from exec to first frame, to check labwork-startup-benchmark by.

usage: outside_check.py [--runs N] [--display NUMBER] [--server-cores LIST] [--program-cores LIST]
                        BARE_WINDOW LABWORK
       outside_check.py --watch :DISPLAY SECONDS EXEC_TRACE

Shares no code with the benchmark: Python and python-xlib instead of C++ and Xlib, its own Xorg (the
dummy driver, one mode, 1600 x 900 at 60 Hz, no window manager, display :NUMBER, 150 by default), and
the window told by its size (the first window of 1600 x 800 drawn into) rather than by its process. Each
run is timed from just before subprocess.Popen to the moment the connection woke with the DAMAGE report
of the window's first drawing (time.monotonic_ns), the programs run alternately after one unmeasured run
each, and each is ended by SIGTERM once it has drawn. Prints the median, the middle half and the range
of each. Needs root (Xorg with a configuration of its own).

--watch times the runs of another harness (labwork-startup-benchmark --each) on its display instead,
each process from its exec as the kernel recorded it to its window's first drawing, and prints every
process, to be joined with the benchmark's runs by process id. EXEC_TRACE is written once those runs
are over (it is waited for): the output of `perf script -F pid,time,event,trace` for a
`perf record -k mono -e sched:sched_process_exec -a` made meanwhile, whose times are the monotonic
clock's. A window whose first drawing comes before its damage is asked for is missed.
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import damage

# The same server configuration as the benchmark's.
CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xorg-1600x900.conf")


def pinned(cores, argv):
    return ["taskset", "-c", cores] + argv if cores else argv


def cores_of(text):
    """13,14 or 13-14 as a set of cores; empty for none."""
    cores = set()
    for part in filter(None, text.split(",")):
        first, _, last = part.partition("-")
        cores.update(range(int(first), int(last or first) + 1))
    return cores


def start_xorg(work, number, cores):
    conf = os.path.join(work, "xorg.conf")
    shutil.copyfile(CONFIG, conf)
    rfd, wfd = os.pipe()
    server = subprocess.Popen(
        pinned(cores, ["Xorg", f":{number}", "-displayfd", str(wfd), "-noreset", "-nolisten", "tcp",
                       "-config", conf, "-logfile", os.path.join(work, "xorg.log")]),
        pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    ready, _, _ = select.select([rfd], [], [], 30)
    said = os.read(rfd, 16).decode().strip() if ready else ""
    os.close(rfd)
    if said != str(number):
        server.kill()
        sys.exit(f"outside_check: Xorg did not start on :{number} (see {work}/xorg.log)")
    return server


def first_frame(name, program, cores, timeout=30):
    """Milliseconds from just before the program's start to the report of its window's first drawing."""
    d = xdisplay.Display(name)
    d.set_error_handler(lambda *a: None)
    d.damage_query_version()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", LABWORK_STARTUP_STAY_OPEN="1")
    env.pop("WAYLAND_DISPLAY", None)
    # Held to its cores from the fork on, as the benchmark's children are, by the cores it inherits:
    # a taskset exec or a preexec_fn (Python run in the child before exec) would add time of their own.
    where = cores_of(cores)
    own = os.sched_getaffinity(0)
    if where:
        os.sched_setaffinity(0, where)
    started = time.monotonic_ns()
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.sched_setaffinity(0, own)
    woke = started
    deadline = time.monotonic() + timeout
    drawn = None
    try:
        while drawn is None and time.monotonic() < deadline:
            if not d.pending_events():
                ready, _, _ = select.select([d], [], [], 0.5)
                woke = time.monotonic_ns()
            while d.pending_events() and drawn is None:
                e = d.next_event()
                if e.type == X.CreateNotify and e.parent == root:
                    e.window.damage_create(damage.DamageReportNonEmpty)
                    d.flush()
                elif e.__class__.__name__ == "DamageNotify":
                    g = e.drawable.get_geometry()
                    if (g.width, g.height) == (1600, 800):
                        drawn = woke
    finally:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
        d.close()
    if drawn is None:
        sys.exit(f"outside_check: {program} drew no 1600 x 800 window within {timeout} s")
    return (drawn - started) / 1e6


def watch(name, seconds, exec_trace):
    """The first drawing into every 1600 x 800 window on display `name`, by the process that made it,
    against that process's exec as the kernel's sched_process_exec tracepoint timed it."""
    deadline = time.monotonic() + seconds
    d = None
    while d is None and time.monotonic() < deadline:
        try:
            d = xdisplay.Display(name)
        except Exception:
            time.sleep(0.05)
    if d is None:
        sys.exit(f"outside_check: display {name} did not open")
    d.set_error_handler(lambda *a: None)
    d.damage_query_version()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    pid_atom = d.intern_atom("_NET_WM_PID")
    drawn = {}  # pid: when its window's first drawing reached this client, monotonic ns
    seen = set()
    woke = time.monotonic_ns()
    try:
        while time.monotonic() < deadline:
            if not d.pending_events():
                ready, _, _ = select.select([d], [], [], 0.5)
                woke = time.monotonic_ns()
            while d.pending_events():
                e = d.next_event()
                if e.type == X.CreateNotify and e.parent == root:
                    e.window.damage_create(damage.DamageReportNonEmpty)
                    d.flush()
                elif e.type == X.DestroyNotify:
                    seen.discard(e.window.id)  # the next program's windows may take its id
                elif e.__class__.__name__ == "DamageNotify" and e.drawable.id not in seen:
                    seen.add(e.drawable.id)
                    window = d.create_resource_object("window", e.drawable.id)
                    try:
                        g = window.get_geometry()
                        prop = window.get_full_property(pid_atom, X.AnyPropertyType)
                    except xerror.XError:
                        continue  # gone already: a program's helper window, or one that was ended
                    if (g.width, g.height) == (1600, 800) and prop and len(prop.value):
                        drawn.setdefault(int(prop.value[0]), woke)
    except (OSError, xerror.ConnectionClosedError):
        pass  # the server went with the run that watched it
    # The tracepoint's record is written once the run is over.
    while not os.path.exists(exec_trace) and time.monotonic() < deadline + 60:
        time.sleep(0.2)
    execs = {}  # pid: (program, exec moment in ns)
    with open(exec_trace) as f:
        for line in f:
            if "sched_process_exec" not in line:
                continue
            fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
            stamp = next(part for part in line.split() if part.endswith(":") and "." in part)
            execs[int(fields["pid"])] = (os.path.basename(fields["filename"]),
                                         round(float(stamp[:-1]) * 1e9))
    times = {}
    for pid, when in sorted(drawn.items()):
        if pid in execs:
            program, started = execs[pid]
            times.setdefault(program, []).append((when - started) / 1e6)
            print(f"process {pid} {program}: first frame {times[program][-1]:.3f} ms after its exec")
    print(f"exec (sched_process_exec) to first damage on {name}, the runs as they came: "
          f"{len(drawn)} windows drawn, {len(execs)} execs traced")
    report(times)


def report(times):
    print(f"{'program':<40} {'runs':>4} {'median':>8} {'middle half':>13} {'min':>7} {'max':>7}  ms")
    for program, values in times.items():
        values.sort()
        q = lambda f: values[min(len(values) - 1, int(f * len(values)))]
        print(f"{os.path.basename(program):<40} {len(values):4d} {statistics.median(values):8.1f} "
              f"{q(0.25):6.1f}-{q(0.75):<6.1f} {values[0]:7.1f} {values[-1]:7.1f}")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--watch":
        if len(sys.argv) != 5:
            sys.exit("usage: outside_check.py --watch DISPLAY SECONDS EXEC_TRACE")
        watch(sys.argv[2], float(sys.argv[3]), sys.argv[4])
        return
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("bare")
    parser.add_argument("labwork")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--display", type=int, default=150)
    parser.add_argument("--server-cores", default="")
    parser.add_argument("--program-cores", default="")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="labwork-outside-") as work:
        server = start_xorg(work, args.display, args.server_cores)
        try:
            name = f":{args.display}"
            times = {args.bare: [], args.labwork: []}
            for run in range(-1, args.runs):
                for program in (args.bare, args.labwork):
                    ms = first_frame(name, program, args.program_cores)
                    if run >= 0:
                        times[program].append(ms)
        finally:
            server.send_signal(signal.SIGTERM)
            server.wait(10)
    print(f"exec to first damage, {args.runs} runs each, alternating (Xorg dummy :{args.display}, "
          f"server on {args.server_cores or 'any core'}, programs on {args.program_cores or 'any core'})")
    report(times)
    bare, labwork = (statistics.median(times[p]) for p in (args.bare, args.labwork))
    print(f"labwork / bare {labwork / bare:.2f}")


if __name__ == "__main__":
    main()
