#!/usr/bin/env python3
"""The browser game's figures, in headless Chromium on its software rasteriser,
beside the native program where they compare:

- a busy battle: level 2:9 with five top-level turrets and its biggest wave
  (--scene busy:2:9), drawn at the display's rate: frame times from
  requestAnimationFrame over a fixed number of frames while the wave is on,
  beside the same level before its first wave (what the field alone costs);
- a battle's simulation without drawing (a robot's survival game replayed
  headless, as fast as the page runs it) against the native headless replay:
  the speed ratio;
- the time from the page's start to the first frame of the main menu, served
  from 127.0.0.1;
- the download: every file of the build, gzip-compressed as a server sends it.

    bench/web_bench.py WEB_DIR NATIVE_PROGRAM ROBOT   (make bench-web runs it)

It fails (exit status 1) when the busy battle measured nothing: too few
frames, no ships on screen, or not the five turrets. Figures vary with the
machine and its load; the native runs are made beside the browser ones so
that their ratio means something."""
import argparse
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser  # noqa: E402
from web_test import Server, wait_running  # noqa: E402

# The busy battle, and how many display frames of it are measured (20 s at
# 60 frames a second), from its first ship on.
BUSY_SCENE = "busy:2:9"
BUSY_FRAMES = int(os.environ.get("WEB_BENCH_FRAMES", "1200"))
BUSY_TURRETS = 5
WAVE_SECONDS = 60
QUIET_SCENE = "level:2:9"
QUIET_FRAMES = 300
SHIPS_EVERY_SECONDS = 0.5
# The simulation: sixteen minutes of survival at double speed (the robot's
# game lasts a little longer), less its first ten seconds, in which the
# battle is loaded and its pictures decoded (on several threads natively, on
# one in a page). Each figure is the best of RUNS.
SIMULATED_MINUTES = 16
SIMULATED = SIMULATED_MINUTES * 60 * 60 // 2
SETTLED = 600
RUNS = 5
TIMEOUT = 600

# Frame times as the page's display loop sees them, kept by the page.
FRAME_CLOCK = """
window.brinewallFrameTimes = [];
(function tick(previous) {
  requestAnimationFrame((now) => {
    if (previous !== undefined) {
      window.brinewallFrameTimes.push(now - previous);
    }
    if (window.brinewallFrameTimes.length < %d) {
      tick(now);
    }
  });
})();
"""


def native_seconds(program, recording, work, frames):
    best = None
    for run in range(RUNS):
        start = time.monotonic()
        subprocess.run([program, "--headless", "--script", recording, "--frames", str(frames), "--data-dir",
                        os.path.join(work, f"native-{frames}-{run}")], check=True, capture_output=True)
        seconds = time.monotonic() - start
        best = seconds if best is None else min(best, seconds)
    return best


def long_robot_game(robot, work):
    """A long survival battle: long enough that the browser's first, quick
    compilation of the program is a small part of its time."""
    recording = os.path.join(work, "long.rec")
    subprocess.run([robot, "--survival", "--minutes", str(SIMULATED_MINUTES), "--strategy", "planner", "--seed", "4", "--fast",
                    "--record", recording], check=True, capture_output=True)
    return recording


def native_simulation_seconds(program, recording, work):
    """The frames after the first SETTLED: a run of that many is taken off."""
    return native_seconds(program, recording, work, SIMULATED) - native_seconds(program, recording, work, SETTLED)


def browser_simulation_seconds(browser, server):
    """As natively: the frames after the first SETTLED."""
    return browser_replay_seconds(browser, server, SIMULATED) - browser_replay_seconds(browser, server, SETTLED)


def browser_replay_seconds(browser, server, frames):
    best = None
    for _ in range(RUNS):
        tab = browser.new_tab(f"{server.url}?replay=long.rec&args=--headless%20--frames%20{frames}")
        wait_running(tab)
        tab.wait_for("brinewallPage.state == 'ended'", TIMEOUT, "the headless replay")
        seconds = tab.eval("(brinewallPage.endedAtMs - brinewallPage.runningAtMs) / 1000")
        tab.close()
        best = seconds if best is None else min(best, seconds)
    return best


def busy_frame_rate(browser, server):
    """The frame times, the ship counts seen meanwhile and the turrets up."""
    tab = browser.new_tab(f"{server.url}?args=--scene%20{BUSY_SCENE}%20--seed%204")
    wait_running(tab)
    first = tab.wait_for_state(lambda s: s.get("waves_started", 0) >= 1 and s.get("enemies"), WAVE_SECONDS,
                               "the busy wave's first ships")
    turrets = [(t["kind"], t["level"]) for t in first.get("turrets", [])]
    tab.eval(FRAME_CLOCK % BUSY_FRAMES)
    ships = []
    deadline = time.monotonic() + TIMEOUT
    while tab.eval("window.brinewallFrameTimes.length") < BUSY_FRAMES and time.monotonic() < deadline:
        ships.append(len(tab.state().get("enemies", [])))
        time.sleep(SHIPS_EVERY_SECONDS)
    times = tab.eval("window.brinewallFrameTimes")
    tab.close()
    return times, ships, turrets


def quiet_frame_times(browser, server):
    """The same level before its first wave, for comparison: what the field
    alone costs to draw on this machine at this moment."""
    tab = browser.new_tab(f"{server.url}?args=--scene%20{QUIET_SCENE}%20--seed%204")
    wait_running(tab)
    tab.wait_for_state(lambda s: s.get("frames_played", 0) > QUIET_FRAMES, WAVE_SECONDS, "the quiet level")
    tab.eval(FRAME_CLOCK % QUIET_FRAMES)
    tab.wait_for(f"window.brinewallFrameTimes.length >= {QUIET_FRAMES}", TIMEOUT, "the quiet level's frames")
    times = tab.eval("window.brinewallFrameTimes")
    tab.close()
    return times


def frame_figures(times):
    """The median frame time and the time the slowest 5% of frames take at least."""
    return statistics.median(times), sorted(times)[int(0.95 * (len(times) - 1))]


def busy_problems(times, ships, turrets):
    """What makes the busy figure meaningless, if anything."""
    problems = []
    if len(times) < BUSY_FRAMES:
        problems.append(f"only {len(times)} of {BUSY_FRAMES} frames were drawn")
    if not ships or max(ships) == 0:
        problems.append("no ships were on screen while the frames were timed")
    if len(turrets) != BUSY_TURRETS:
        problems.append(f"{len(turrets)} turrets stood, not {BUSY_TURRETS}: {turrets}")
    return problems


def first_menu_frame_ms(browser, server):
    times = []
    for _ in range(RUNS):
        tab = browser.new_tab(server.url)
        wait_running(tab)
        tab.wait_for("brinewallPage.firstFrameAtMs", 30, "the first frame")
        times.append(tab.eval("brinewallPage.firstFrameAtMs"))
        tab.close()
    return min(times)


def compressed_download(web_dir):
    sizes = {}
    for name in sorted(os.listdir(web_dir)):
        path = os.path.join(web_dir, name)
        if os.path.isfile(path) and name.split(".")[-1] in ("html", "js", "wasm", "data", "webmanifest", "png"):
            with open(path, "rb") as f:
                sizes[name] = (os.path.getsize(path), len(gzip.compress(f.read(), 9)))
    return sizes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web_dir")
    parser.add_argument("program")
    parser.add_argument("robot")
    options = parser.parse_args()
    web_dir = os.path.abspath(options.web_dir)
    work = tempfile.mkdtemp(prefix="brinewall-web-bench-")
    long_recording = long_robot_game(options.robot, work)
    shutil.copy(long_recording, os.path.join(web_dir, "long.rec"))
    server = Server(web_dir)
    try:
        with Browser() as browser:
            first_ms = first_menu_frame_ms(browser, server)
            quiet = quiet_frame_times(browser, server)
            busy, ships, turrets = busy_frame_rate(browser, server)
            web_seconds = browser_simulation_seconds(browser, server)
        native = native_simulation_seconds(options.program, long_recording, work)
    finally:
        server.stop()
        os.remove(os.path.join(web_dir, "long.rec"))
        shutil.rmtree(work, ignore_errors=True)

    print("brinewall browser benchmark (headless Chromium, software WebGL)")
    print(f"  (native: {options.program})")
    problems = busy_problems(busy, ships, turrets)
    if busy:
        median, slow = frame_figures(busy)
        print(f"  busy battle ({BUSY_SCENE}: {len(turrets)} top-level turrets, its biggest wave, up to "
              f"{max(ships, default=0)} ships on screen): median frame {median:.1f} ms ({1000 / median:.1f} frames/s), "
              f"slowest 5% from {slow:.1f} ms ({1000 / slow:.1f} frames/s), over {len(busy)} frames")
    median, slow = frame_figures(quiet)
    print(f"  the same level before its first wave ({QUIET_SCENE}): median frame {median:.1f} ms, slowest 5% from "
          f"{slow:.1f} ms, over {len(quiet)} frames")
    print(f"  simulation without drawing, frames {SETTLED} to {SIMULATED} of a survival game: browser {web_seconds:.2f} s, native {native:.2f} s, "
          f"{native / web_seconds:.2f}x native speed")
    print(f"  first frame of the main menu: {first_ms:.0f} ms after the page started loading")
    sizes = compressed_download(web_dir)
    total = sum(z for _, z in sizes.values())
    print(f"  download: {total / 1e6:.2f} MB gzip-compressed ({sum(s for s, _ in sizes.values()) / 1e6:.2f} MB as is)")
    for name, (size, zipped) in sizes.items():
        print(f"    {name}: {zipped / 1e6:.2f} MB ({size / 1e6:.2f} MB)")
    for problem in problems:
        print(f"  FAIL busy battle: {problem}")
    print(json.dumps({"busy_fps": 1000 / statistics.median(busy) if busy else 0,
                      "simulation_ratio": native / web_seconds, "first_frame_ms": first_ms,
                      "download_gzip_bytes": total}))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
