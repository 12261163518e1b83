"""Start-up time and frame rate of the real thalune binary on an X server of its own.

  python3 bench/scene_launch.py --app build/thalune --probe build/bench/libfirst_swap_probe.so

Start-up: launch to the return of the first glfwSwapBuffers, timed by the
preloaded probe, over several launches. Frame rate: Mesa's own counter
(GALLIUM_HUD dumping one figure a second), over a run of --seconds seconds.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import thalune_e2e  # noqa: E402


def startup_ms(app, probe, display):
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=os.path.abspath(probe))
    env["THALUNE_LAUNCH_NS"] = str(time.time_ns())
    process = subprocess.Popen([app], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        for line in process.stderr:
            if line.startswith(b"first swap after "):
                return int(line.split()[3]) / 1e6
        raise RuntimeError("thalune ended without swapping a frame")
    finally:
        process.kill()
        process.wait()


def quit_with_q(process, display):
    """Quits as a user would, so that Mesa closes its dump file normally."""
    env = dict(os.environ, DISPLAY=display)
    window = subprocess.run(["xdotool", "search", "--pid", str(process.pid)], env=env,
                            stdout=subprocess.PIPE).stdout.split()[-1]
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "q"], env=env, check=True)
    process.wait(timeout=10)


def frame_rates(app, display, seconds):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, DISPLAY=display, GALLIUM_HUD="fps", GALLIUM_HUD_VISIBLE="false",
                   GALLIUM_HUD_PERIOD="1", GALLIUM_HUD_DUMP_DIR=folder)
        process = subprocess.Popen([app], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds + 1.5)
        quit_with_q(process, display)
        with open(os.path.join(folder, "fps")) as f:
            figures = [float(line) for line in f if line.strip()]
    # The first second includes start-up.
    return figures[1:seconds + 1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--launches", type=int, default=7)
    parser.add_argument("--seconds", type=int, default=10)
    args = parser.parse_args()
    display = thalune_e2e.own_display()
    times = [startup_ms(args.app, args.probe, display) for _ in range(args.launches)]
    print("start-up to first swap: median %.1f ms, min %.1f, max %.1f over %d launches"
          % (statistics.median(times), min(times), max(times), len(times)))
    rates = frame_rates(args.app, display, args.seconds)
    print("frames per second over %d s: median %.1f, mean %.1f, min %.1f, max %.1f"
          % (len(rates), statistics.median(rates), statistics.mean(rates), min(rates), max(rates)))


if __name__ == "__main__":
    main()
