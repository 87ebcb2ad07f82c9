#!/usr/bin/python3
"""labwork's animations against the display's frames, as the X server sees them.

usage: pacing_benchmark.py [--program PATH] [--rates 50,60,75,144,240] [--cycles N]
                           [--loads idle,busy,sessions] [--sessions N] [--cores 0,1]
                           [--idle-cores 2,3] [--displays 70-119] [--realtime] [--server-frames]
                           [--drawing-ends] [--framebuffer [PROBE]]

Runs the real labwork on Xorg with the dummy video driver, one server for each refresh rate, whose one
mode is 1600 x 900 at exactly that rate, and reads what the server's DAMAGE extension reports of the
window's drawing: the server's own timestamps, in milliseconds, and the moment each report reached the
harness, in microseconds, on a connection of the harness's own for each server, read by a harness that
runs on cores of its own. The server's Present extension is
told to count frames at the mode's rate (-fakescreenfps), as a real driver's vertical blank would, so
that labwork follows them. Each cycle clicks the series circuit
(R1 slides 71 steps, R2 107) and then the key (the voltmeter swings through 61 positions, the ammeter
through 19), then opens the key again. For every slide and sweep it prints

  - the ratio: the time from its first position to the drawing that replaced its last one, over
    positions x frame (the ammeter, after which nothing is drawn, over its 18 steps between positions);
  - how long each position was on screen, in frames; and how long the first one was.

A position is on screen from the first frame start at or after its drawing is done, as a pupil sees
it: a display shows what the window holds when its frame begins. The frames begin where the server's
Present extension counts them: the dummy driver's stand-in for a vertical blank begins frame k at
k x (1000000 // rate) microseconds of the monotonic clock, the clock of the DAMAGE timestamps. A
drawing is known to be done by the moment its report reached the harness, or by the end of the
millisecond of its timestamp, whichever is earlier: the harness waits for the reports on a core of its
own, so the first is the nearer bound, a few tens of microseconds after the drawing; the second, a
millisecond wide, is a quarter of a 240 Hz frame. How often each bound decided is printed. The same measure is taken whichever clock paces
labwork. --drawing-ends times the ends of the drawings themselves instead (each within a millisecond).

--framebuffer checks those times once, idle and busy: labwork-framebuffer-probe (the benchmarks
target builds it) reads the animations' pixels from the server's framebuffer through MIT-SHM, one
small rectangle after another as fast as the server answers, on the harness's cores, and tells
between which two moments each change came; the report sets them beside the DAMAGE times: how long
after the read that saw the pixels the report was read, whether any timestamp's millisecond ended
before the pixels changed, and the positions held other than one frame by either measure. The probe's
reads keep the server busy, so the figures of such a run are not the goals'.

Loads: idle, the server on the first of --idle-cores and labwork on the second; busy, with two busy
loops on the two --cores that labwork and its server are held to; and sessions, --sessions (40) servers
at 60 Hz each with a labwork of its own, all on the two --cores, all clicked at once. The harness itself
runs on the cores it was started on (taskset) but those. The servers take the display numbers of
--displays in turn (a range or a list), or any free one the server finds where none are given. At 144
Hz and more the dummy driver's dot clock limit is raised (DacSpeed) so that it takes the mode. Each
load says how many labwork sessions paced by the system clock in the end (no Present frames, or
given up). Xorg with a configuration of its own needs
root. Run by hand; it takes a minute or two.

The goals printed beside the figures, at every rate and load, the sessions too: every ratio within
1.000-1.005, and at most 1 position in 1000 on screen for less than half a frame or more than one and
a half.
"""
import argparse
import math
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import damage, xtest

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PROGRAM = os.path.normpath(os.path.join(HERE, "..", "..", "build", "app", "labwork"))
DEFAULT_PROBE = os.path.normpath(os.path.join(HERE, "..", "..", "build", "benchmarks", "pacing",
                                              "labwork-framebuffer-probe"))

# 1600 x 900 with the line timing of the test servers' mode; the dot clock sets the rate exactly.
HTOTAL, VTOTAL = 2000, 920

# Window coordinates (the task page lies at 8, 8 in the window).
PAGE = (8, 8)
TASK_BUTTON = (1404 + 40, 516 + 12)
SERIES_BUTTON = (PAGE[0] + 1160 + 100, PAGE[1] + 105 + 14)
KEY = (PAGE[0] + 560 + 91, PAGE[1] + 64 + 58)
# Where each animation draws: the resistors' columns (series: R1 at 112, R2 at 360) below the key,
# and the needle overlays.
REGIONS = {
    "R1": (PAGE[0] + 112, PAGE[1] + 380, 217, 320),
    "R2": (PAGE[0] + 360, PAGE[1] + 380, 217, 320),
    "voltmeter": (PAGE[0] + 143, PAGE[1] + 177, 153, 83),
    "ammeter": (PAGE[0] + 696, PAGE[1] + 294, 153, 83),
}
ANIMATIONS = [("R1", 71), ("R2", 107), ("voltmeter", 61), ("ammeter", 19)]
# What the framebuffer probe reads of each region: a column through the middle of each resistor's
# (every step of a slide moves its edges through it), the whole of each needle's overlay.
PROBED = {
    "R1": (REGIONS["R1"][0] + 100, REGIONS["R1"][1], 8, REGIONS["R1"][3]),
    "R2": (REGIONS["R2"][0] + 100, REGIONS["R2"][1], 8, REGIONS["R2"][3]),
    "voltmeter": REGIONS["voltmeter"],
    "ammeter": REGIONS["ammeter"],
}


def config_text(rate):
    clock = rate * HTOTAL * VTOTAL / 1e6
    line = clock * 1000 / HTOTAL
    return f"""Section "Monitor"
    Identifier "Monitor0"
    HorizSync {line - 0.05:.3f}-{line + 0.05:.3f}
    VertRefresh {rate - 0.1:.2f}-{rate + 0.1:.2f}
    Modeline "1600x900" {clock:.4f} 1600 1648 1680 {HTOTAL} 900 903 908 {VTOTAL} +hsync +vsync
EndSection
Section "Device"
    Identifier "Card0"
    Driver "dummy"
    VideoRam 64000
    # The dummy driver refuses modes whose dot clock passes 300 MHz unless told otherwise: 240 Hz at
    # 1600 x 900 with this line timing is 441.6 MHz.
    DacSpeed {max(300, math.ceil(clock * 1.1))}
EndSection
Section "Screen"
    Identifier "Screen0"
    Device "Card0"
    Monitor "Monitor0"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1600x900"
        Virtual 1600 900
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
"""


REALTIME = []  # set by --realtime


def present_rate(rate):
    # The dummy driver has no vertical blank: the server's Present extension counts frames of its own,
    # 60 a second unless told the mode's rate, as a real driver's would be.
    return [] if NO_PRESENT_RATE else ["-fakescreenfps", str(round(rate))]


NO_PRESENT_RATE = False  # set by --server-frames


def pinned(cores, argv):
    return REALTIME + (["taskset", "-c", cores] + argv if cores else argv)


DISPLAYS = []  # set by --displays: the display numbers still to take


def display_numbers(text):
    """50-59 or 50,52,54: the display numbers the servers take in turn."""
    numbers = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        numbers.extend(range(int(first), int(last or first) + 1))
    return numbers


class Session:
    """One Xorg and one labwork on it, with the harness's connection watching the window."""

    def __init__(self, work, rate, program, cores, index, labwork_cores=None):
        self.rate = rate
        self.frame_ms = 1000.0 / rate
        self.procs = []
        conf = os.path.join(work, f"xorg-{index}.conf")
        with open(conf, "w") as f:
            f.write(config_text(rate))
        rfd, wfd = os.pipe()
        # -displayfd tells the display number once the server listens, also for one given.
        where = [f":{DISPLAYS.pop(0)}"] if DISPLAYS else []
        xorg = subprocess.Popen(
            pinned(cores, ["Xorg"] + where + ["-displayfd", str(wfd), "-noreset", "-nolisten", "tcp",
                           "-config", conf, "-logfile", os.path.join(work, f"xorg-{index}.log")]
                   + present_rate(rate)),
            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(wfd)
        self.procs.append(xorg)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([rfd], [], [], 1)
            if ready:
                chunk = os.read(rfd, 16)
                if not chunk:
                    break
                number += chunk
        os.close(rfd)
        if not number.strip():
            raise RuntimeError(f"Xorg at {rate} Hz did not start on {where or 'a free display'} "
                               f"(see {work}/xorg-{index}.log)")
        self.name = ":" + number.decode().strip()
        self.d = xdisplay.Display(self.name)
        self.d.set_error_handler(lambda *a: None)
        if not self.d.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.d.damage_query_version()  # the server sends no events to a client that has not asked
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        # labwork says which clock paces it, and when it gives up the display's for the system's.
        env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb",
                   QT_LOGGING_RULES="labwork.frameclock.info=true")
        env.pop("WAYLAND_DISPLAY", None)
        self.log = os.path.join(work, f"labwork-{index}.log")
        self.labwork = subprocess.Popen(pinned(labwork_cores or cores, [program]), env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(self.log, "w"))
        self.procs.append(self.labwork)
        self.window = None
        self.events = []  # (server ms, x, y, w, h, when its report reached the harness, monotonic ms)

    def wait_for_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while self.window is None and time.monotonic() < deadline:
            if self.labwork.poll() is not None:
                raise RuntimeError(f"labwork on {self.name} ended with {self.labwork.returncode}")
            self.pump(0.1)
        if self.window is None:
            raise RuntimeError(f"no labwork window on {self.name}")
        origin = self.root.translate_coords(self.window, 0, 0)
        self.origin = (origin.x, origin.y)

    def system_clock(self):
        """Whether labwork paced by the system clock at the end (it gave up the server's frames)."""
        with open(self.log, errors="replace") as f:
            said = [line for line in f if "Present:" in line]
        return bool(said) and "system clock" in said[-1]

    def fileno(self):
        return self.d.fileno()

    def pump(self, timeout):
        if not self.d.pending_events():
            select.select([self.d], [], [], timeout)
        while self.d.pending_events():
            e = self.d.next_event()
            if e.type == X.MapNotify and self.window is None:
                g = e.window.get_geometry()
                if g.width == 1600 and g.height == 800:
                    self.window = e.window
                    self.damage = self.window.damage_create(damage.DamageReportRawRectangles)
                    self.d.flush()
            elif e.__class__.__name__ == "DamageNotify":
                a = e.area
                # The steady clock's microseconds as the report is taken from the connection.
                self.events.append((e.timestamp, a.x, a.y, a.width, a.height, time.monotonic_ns() / 1e6))

    def start_probe(self, probe, work, index):
        """Starts the framebuffer probe on the harness's own cores, reading the animations' regions."""
        rects = [PROBED[name] for name, _ in ANIMATIONS]
        args = [f"{self.origin[0] + x},{self.origin[1] + y},{w},{h}" for x, y, w, h in rects]
        self.probe_out = os.path.join(work, f"probe-{index}.txt")
        self.probe_err = os.path.join(work, f"probe-{index}.err")
        self.probe = subprocess.Popen([probe, self.name] + args, stdout=open(self.probe_out, "w"),
                                      stderr=open(self.probe_err, "w"))
        self.procs.append(self.probe)
        time.sleep(0.2)
        if self.probe.poll() is not None:
            with open(self.probe_err) as f:
                raise RuntimeError(f"the framebuffer probe on {self.name} did not start: {f.read().strip()}")

    def stop_probe(self):
        """The probe's changes: {animation: [(low ms, high ms)]}, in the monotonic clock's ms."""
        self.probe.send_signal(signal.SIGTERM)
        if self.probe.wait(30) != 0:
            with open(self.probe_err) as f:
                raise RuntimeError(f"the framebuffer probe on {self.name} failed: {f.read().strip()}")
        changes = {name: [] for name, _ in ANIMATIONS}
        with open(self.probe_out) as f:
            for line in f:
                rect, low, high = line.split()
                changes[ANIMATIONS[int(rect)][0]].append((int(low) / 1e6, int(high) / 1e6))
        return changes

    def click(self, point):
        x, y = self.origin[0] + point[0], self.origin[1] + point[1]
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.flush()

    def move_away(self):
        xtest.fake_input(self.d, X.MotionNotify, x=1599, y=5)
        self.d.flush()

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
        for p in reversed(self.procs):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


def pump_all(sessions, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select(sessions, [], [], max(0.0, end - time.monotonic()))
        for s in ready or []:
            s.pump(0)


def quiet(sessions, quiet_ms=400, timeout=30):
    """Pumps until no session has drawn for quiet_ms."""
    end = time.monotonic() + timeout
    last = [len(s.events) for s in sessions]
    calm_since = time.monotonic()
    while time.monotonic() < end:
        pump_all(sessions, 0.05)
        now = [len(s.events) for s in sessions]
        if now != last:
            last, calm_since = now, time.monotonic()
        elif time.monotonic() - calm_since >= quiet_ms / 1000:
            return
    raise RuntimeError("the window never stopped drawing")


def intersects(rect, region):
    x, y, w, h = rect
    rx, ry, rw, rh = region
    return x < rx + rw and rx < x + w and y < ry + rh and ry < y + h


def draws(events, region, since=None):
    """The separate drawings into a region, each as (server ms of its first report, monotonic ms by
    which it was done, server ms of its last report, monotonic ms its last report was read). The rectangles of one flush are sent together and never overlap; the server's
    clock ticks in milliseconds, so two flushes within one tick are told apart by drawing over the same
    pixels."""
    out = []
    for t, *rect, read in events:
        if not intersects(rect, region) or (since is not None and t < since):
            continue
        done = min(t + 1.0, read)
        BOUNDS["receipt" if read < t + 1.0 else "timestamp"] += 1
        if out and t - out[-1][1] <= 1 and not any(intersects(rect, r) for r in out[-1][3]):
            out[-1][1] = t
            out[-1][2] = done
            out[-1][3].append(rect)
            out[-1][4] = read
        else:
            out.append([t, t, done, [rect], read])
    return [(first, done, last, read) for first, last, done, _, read in out]


FRAME_STARTS = True  # cleared by --drawing-ends
# How often a report's receipt and how often the end of its timestamp's millisecond bounded a drawing,
# since the last report.
BOUNDS = {"receipt": 0, "timestamp": 0}


def shown(drawings, rate):
    """When each drawing came on screen: the first of the server's frame starts at or after it was done
    (or, with --drawing-ends, the drawing's own server time)."""
    if not FRAME_STARTS:
        return [d[0] for d in drawings]
    interval = (1000000 // round(rate)) / 1000.0
    return [math.ceil(d[1] / interval) * interval for d in drawings]


def phases(drawings, rate):
    """How long after the frame start before it each drawing was done, in ms (by the bound above)."""
    interval = (1000000 // round(rate)) / 1000.0
    return [d[1] - math.floor(d[1] / interval) * interval for d in drawings]


def analyse(session, series_events, key_events):
    """Per animation: (ratio, on-screen times in frames, first position's time in frames) or None
    when the drawings seen do not fit."""
    F = session.frame_ms
    out = {}
    r1_drawn = draws(series_events, REGIONS["R1"])
    # The drawing that replaced R1's last position (its final jump) is R2's first position.
    r2_drawn = draws(series_events, REGIONS["R2"], since=r1_drawn[71][0]) if len(r1_drawn) > 71 else []
    drawn = (r1_drawn, r2_drawn, draws(key_events, REGIONS["voltmeter"]), draws(key_events, REGIONS["ammeter"]))
    r1, r2, v, a = (shown(d, session.rate) for d in drawn)
    out["phases"] = [p for d in drawn for p in phases(d, session.rate)]
    # Each animation's drawings from its first position to the one that replaced its last, for the
    # framebuffer's cross-check.
    out["drawn"] = {"R1": r1_drawn[:72], "R2": r2_drawn[:108], "voltmeter": drawn[2][:61], "ammeter": drawn[3][:19]}
    r1_end = r1[71] if len(r1) > 71 else None
    v_end = a[0] if a else None
    cases = {
        "R1": (r1[:71], r1_end, 71),
        "R2": (r2[:107], r2[107] if len(r2) > 107 else None, 107),
        "voltmeter": (v[:61], v_end, 61),
        "ammeter": (a[:19], None, 19),
    }
    for name, (times, end, n) in cases.items():
        if len(times) < n:
            out[name] = None
            continue
        if end is not None:
            marks = times + [end]
            steps = n
        else:
            marks = times
            steps = n - 1
        held = [(marks[i + 1] - marks[i]) / F for i in range(len(marks) - 1)]
        ratio = (marks[-1] - marks[0]) / (steps * F)
        out[name] = (ratio, held, held[0])
    return out


def cross_check(results, changes, rate):
    """Sets the drawings of every animation seen beside the framebuffer probe's changes of its
    region. Returns the counts printed by report_cross_check."""
    interval = (1000000 // round(rate)) / 1000.0
    c = {"drawings": 0, "matched": 0, "merged": 0, "unseen": 0, "stale_stamp": 0, "late_stamp": 0,
         "receipt_after": [], "straddling": 0, "frame_differs": 0, "held": [], "held_damage": []}
    for cycle in results:
        for name, drawings in cycle["drawn"].items():
            seen = changes[name]
            j = 0
            frames = []
            for first, done, last, read in drawings:
                c["drawings"] += 1
                # The drawing's pixels changed within its last report's millisecond and before that
                # report was read: its change is the first of the probe's that ended after that
                # millisecond began, unless that one began after the report was read (the probe saw
                # this drawing and the one before it in one read).
                while j < len(seen) and seen[j][1] < last:
                    j += 1
                if j < len(seen) and seen[j][0] <= read:
                    low, high = seen[j]
                    j += 1
                    c["matched"] += 1
                elif j > 0 and seen[j - 1][1] >= first - 1:
                    low, high = seen[j - 1]
                    c["merged"] += 1
                else:
                    c["unseen"] += 1
                    frames.append(None)
                    continue
                if last + 1.0 < low:
                    c["stale_stamp"] += 1  # the server's timestamp ended before the pixels changed
                if last > high:
                    c["late_stamp"] += 1
                c["receipt_after"].append(read - high)
                lo_frame, hi_frame = math.ceil(low / interval), math.ceil(high / interval)
                if lo_frame != hi_frame:
                    c["straddling"] += 1
                damage_frame = math.ceil(done / interval)
                if lo_frame == hi_frame and damage_frame != hi_frame:
                    c["frame_differs"] += 1
                frames.append((hi_frame, damage_frame))
            for a, b in zip(frames, frames[1:]):
                if a is not None and b is not None:
                    c["held"].append(b[0] - a[0])
                    c["held_damage"].append(b[1] - a[1])
    return c


def report_cross_check(c):
    outside = sum(1 for h in c["held"] if h != 1)
    outside_damage = sum(1 for h in c["held_damage"] if h != 1)
    after = sorted(c["receipt_after"])
    print(f"  framebuffer probe: {c['matched']} of {c['drawings']} drawings seen as changes of their own, "
          f"{c['merged']} in one read with the one before, {c['unseen']} not seen")
    if after:
        print(f"    DAMAGE report read {after[0]:.3f} to {after[-1]:.3f} ms after the read that saw the pixels "
              f"(median {after[len(after) // 2]:.3f}); timestamps ending before the pixels changed: "
              f"{c['stale_stamp']}, beginning after they were seen: {c['late_stamp']}")
    print(f"    changes whose read straddled a frame start: {c['straddling']}; frame told otherwise by the "
          f"DAMAGE bound, of the rest: {c['frame_differs']}")
    print(f"    positions held other than one frame, by the probe's latest bound: {outside} of {len(c['held'])}; "
          f"by the DAMAGE bound, the same positions: {outside_damage}")


def run_cycles(sessions, cycles):
    results = [[] for _ in sessions]
    for s in sessions:
        s.click(TASK_BUTTON)
    quiet(sessions)
    for s in sessions:
        s.move_away()
    quiet(sessions)
    for _ in range(cycles):
        marks = [len(s.events) for s in sessions]
        for s in sessions:
            s.click(SERIES_BUTTON)
        quiet(sessions)
        mid = [len(s.events) for s in sessions]
        for s in sessions:
            s.click(KEY)
        quiet(sessions)
        for i, s in enumerate(sessions):
            results[i].append(analyse(s, s.events[marks[i]:mid[i]], s.events[mid[i]:]))
        for s in sessions:
            s.click(KEY)  # open again
        quiet(sessions)
    return results


def report(label, rate, results, goal_ratio, allowed_outside, on_system_clock):
    F = 1000.0 / rate
    print(f"\n{label}, {rate} Hz (frame {F:.3f} ms)")
    print(f"  paced by the system clock at the end (no Present, or gave it up): {on_system_clock} of {len(results)}"
          f" session{'s' if len(results) != 1 else ''}")
    print(f"  {'animation':<10} {'ratio min-max':>17} {'on screen min-max (frames)':>28} "
          f"{'first held':>11} {'outside 0.5-1.5':>16}")
    ok = True
    total_held = outside_all = 0
    worst_ratio = 0.0
    for name, n in ANIMATIONS:
        ratios, helds, firsts, missing = [], [], [], 0
        for session_results in results:
            for cycle in session_results:
                r = cycle.get(name)
                if r is None:
                    missing += 1
                    continue
                ratios.append(r[0])
                helds.extend(r[1])
                firsts.append(r[2])
        if not ratios:
            print(f"  {name:<10} no complete animation seen ({missing} cycles)")
            ok = False
            continue
        outside = sum(1 for h in helds if h < 0.5 or h > 1.5)
        total_held += len(helds)
        outside_all += outside
        worst_ratio = max(worst_ratio, max(abs(r - 1) for r in ratios))
        print(f"  {name:<10} {min(ratios):8.4f}-{max(ratios):.4f} {min(helds):13.2f}-{max(helds):.2f}"
              f"{'':>9} {min(firsts):5.2f}-{max(firsts):.2f} {outside:7d} of {len(helds):<6d}"
              + (f"  ({missing} cycles not seen whole)" if missing else ""))
        # The server's clock ticks in milliseconds: a ratio is known to within one tick over the whole.
        tick = 1.0 / ((n if name != "ammeter" else n - 1) * F)
        if missing or min(ratios) < 1.0 - tick or max(ratios) > goal_ratio + tick:
            ok = False
    print(f"  drawings bounded by their report's receipt: {BOUNDS['receipt']}, by the end of their timestamp's "
          f"millisecond: {BOUNDS['timestamp']}")
    BOUNDS.update(receipt=0, timestamp=0)
    done_after = [p for session_results in results for cycle in session_results for p in cycle["phases"]]
    if FRAME_STARTS and done_after:
        print(f"  drawings done {min(done_after):.2f}-{max(done_after):.2f} ms after a frame start "
              f"(median {sorted(done_after)[len(done_after) // 2]:.2f})")
    if allowed_outside == 0:
        within = outside_all == 0
    else:
        within = outside_all * allowed_outside <= total_held
    ok = ok and within
    print(f"  goal: ratios within 1.000-{goal_ratio:.3f} (give or take a millisecond over the whole), "
          f"positions outside 0.5-1.5 frames {'none' if allowed_outside == 0 else f'at most 1 in {allowed_outside}'}"
          f" ({outside_all} of {total_held}): {'met' if ok else 'MISSED'}")
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", default=DEFAULT_PROGRAM)
    ap.add_argument("--rates", default="50,60,75,144,240")
    ap.add_argument("--cycles", type=int, default=5)
    ap.add_argument("--loads", default="idle,busy,sessions")
    ap.add_argument("--sessions", type=int, default=40)
    ap.add_argument("--cores", default="0,1")
    ap.add_argument("--idle-cores", default="2,3",
                    help="idle: the server runs on the first, labwork on the second")
    ap.add_argument("--displays", default="",
                    help="the display numbers the servers take in turn: 70-119 or 70,72,74")
    ap.add_argument("--realtime", action="store_true",
                    help="run the servers and labwork as real-time processes, standing for an idle "
                         "machine on one that others keep busy")
    ap.add_argument("--server-frames", action="store_true",
                    help="leave the server's Present frames at its own 60 a second, which labwork then "
                         "finds are not the screen's at 50, 75 and 144 Hz and paces on the system clock")
    ap.add_argument("--framebuffer", nargs="?", const=DEFAULT_PROBE, default=None, metavar="PROBE",
                    help="idle and busy: also read the animations' pixels from the framebuffer "
                         "(labwork-framebuffer-probe, built by the benchmarks target) on the harness's "
                         "cores, and set the times it saw beside the DAMAGE reports'")
    ap.add_argument("--drawing-ends", action="store_true",
                    help="time each position from the end of its drawing instead of the frame start "
                         "that shows it")
    args = ap.parse_args()
    global NO_PRESENT_RATE, FRAME_STARTS
    NO_PRESENT_RATE = args.server_frames
    FRAME_STARTS = not args.drawing_ends
    if args.realtime:
        REALTIME[:] = ["chrt", "-f", "10"]
    if args.framebuffer and not os.access(args.framebuffer, os.X_OK):
        sys.exit(f"pacing_benchmark: no framebuffer probe at {args.framebuffer} (cmake --build build "
                 "--target labwork-framebuffer-probe)")
    for tool in ("Xorg", "taskset"):
        if not shutil.which(tool):
            sys.exit(f"pacing_benchmark: {tool} is missing (Debian: xserver-xorg-core, "
                     "xserver-xorg-video-dummy, util-linux)")
    cores = [int(c) for c in args.cores.split(",")]
    idle_cores = [int(c) for c in args.idle_cores.split(",")]
    if len(idle_cores) != 2:
        sys.exit("pacing_benchmark: --idle-cores takes two cores, the server's and labwork's")
    DISPLAYS[:] = display_numbers(args.displays) if args.displays else []
    # The harness keeps to the cores it was given (taskset) that are neither the load's nor the idle
    # servers' and labwork's: widening them would put it on cores other measurements are using.
    others = os.sched_getaffinity(0) - set(cores) - set(idle_cores)
    if not others:
        sys.exit("pacing_benchmark: no core left for the harness itself beside --cores and --idle-cores")
    os.sched_setaffinity(0, others)
    rates = [float(r) for r in args.rates.split(",")]
    loads = args.loads.split(",")
    work = tempfile.mkdtemp(prefix="labwork-pacing-")
    all_ok = True
    print(f"labwork: {args.program}\ncycles: {args.cycles} (series circuit, then the key)")
    print("a position counts from " + ("the end of its drawing" if args.drawing_ends else
          "the first frame start (the server's Present frames) at or after its drawing was done"))
    try:
        for load in loads:
            if load in ("idle", "busy"):
                for rate in rates:
                    busy = []
                    if load == "busy":
                        s = Session(work, rate, args.program, args.cores, 0)
                    else:
                        s = Session(work, rate, args.program, str(idle_cores[0]), 0, str(idle_cores[1]))
                    try:
                        s.wait_for_window()
                        quiet([s], 500)
                        if load == "busy":
                            busy = [subprocess.Popen(["taskset", "-c", str(c), "sh", "-c", "while :; do :; done"])
                                    for c in cores]
                        if args.framebuffer:
                            s.start_probe(args.framebuffer, work, 0)
                        results = run_cycles([s], args.cycles)
                        changes = s.stop_probe() if args.framebuffer else None
                        on_system_clock = int(s.system_clock())
                    finally:
                        for b in busy:
                            b.kill()
                            b.wait()
                        s.close()
                    label = (f"idle, the server on core {idle_cores[0]} and labwork on {idle_cores[1]}"
                             if load == "idle" else f"two busy loops on cores {args.cores}")
                    all_ok &= report(label, rate, results, 1.005, 1000, on_system_clock)
                    if changes is not None:
                        report_cross_check(cross_check(results[0], changes, rate))
            elif load == "sessions":
                sessions = []
                try:
                    for i in range(args.sessions):
                        sessions.append(Session(work, 60.0, args.program, args.cores, i))
                    for s in sessions:
                        s.wait_for_window(120)
                    quiet(sessions, 1000, 120)
                    results = run_cycles(sessions, args.cycles)
                    on_system_clock = sum(s.system_clock() for s in sessions)
                finally:
                    for s in sessions:
                        s.close()
                all_ok &= report(f"{args.sessions} sessions on cores {args.cores}", 60.0, results, 1.005, 1000,
                                 on_system_clock)
            else:
                sys.exit(f"pacing_benchmark: unknown load {load}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("\nall goals met" if all_ok else "\nsome goals MISSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
