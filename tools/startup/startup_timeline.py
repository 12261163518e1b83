"""Start-up timeline and frame rate of the real thalune binary.

  xvfb-run -a -s "-screen 0 1280x1024x24" python3 tools/startup/startup_timeline.py \
      --probe build/tools/libstartup_probe.so --app build/thalune [--app other/thalune]

Each launch runs with the probe preloaded, which stamps milestones on the way
to the first swapped frame (startupProbe.cpp). Launches of the given binaries
take turns, so two builds compare under the same conditions; each phase is the
median over one binary's launches. The frame rate is Mesa's own counter
(GALLIUM_HUD dumping one figure a second) over --seconds of running.
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time

# (phase, from milestone, to milestone); "last:" takes a milestone's last stamp.
PHASES = [
    ("process start, libraries", None, "glfwInit"),
    ("glfwInit", "glfwInit", "glfwInitDone"),
    ("window and context", "glfwInitDone", "windowCreated"),
    ("show window, GL checks", "windowCreated", "open:thalune_vert.glsl"),
    ("shaders: read, compile, link", "open:thalune_vert.glsl", "firstFramebuffer"),
    ("frame buffers", "firstFramebuffer", "firstTrig"),
    ("sphere build", "firstTrig", "firstBuffer"),
    ("sphere upload, camera, light", "firstBuffer", "open:planet5.png"),
    ("picture read", "open:planet5.png", "pngDecodeStart"),
    ("picture decode", "pngDecodeStart", "pngDecodeEnd"),
    ("picture upload", "pngDecodeEnd", "waitStart"),
    ("wait for the first tick", "waitStart", "last:waitEnd"),
    ("first frame, driver's compile", "last:waitEnd", "firstSwap"),
    ("launch to first swap", None, "firstSwap"),
]


def launch(app, probe):
    env = dict(os.environ, LD_PRELOAD=os.path.abspath(probe), THALUNE_LAUNCH_NS=str(time.time_ns()))
    process = subprocess.Popen([app], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    stamps = {}
    try:
        for line in process.stderr:
            parts = line.decode(errors="replace").split()
            if len(parts) != 3 or parts[0] != "probe":
                continue
            stamps.setdefault(parts[1], int(parts[2]) / 1e6)
            stamps["last:" + parts[1]] = int(parts[2]) / 1e6
            if parts[1] == "firstSwap":
                return stamps
        raise RuntimeError(app + " ended without swapping a frame")
    finally:
        process.kill()
        process.wait()


def frame_rates(app, seconds):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, GALLIUM_HUD="fps", GALLIUM_HUD_VISIBLE="false", GALLIUM_HUD_PERIOD="1",
                   GALLIUM_HUD_DUMP_DIR=folder)
        process = subprocess.Popen([app], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds + 1.5)
        # Quit as a user would, so that Mesa closes its dump file.
        window = subprocess.run(["xdotool", "search", "--pid", str(process.pid)], stdout=subprocess.PIPE,
                                check=True).stdout.split()[-1]
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "q"], check=True)
        process.wait(timeout=10)
        with open(os.path.join(folder, "fps")) as dump:
            figures = [float(line) for line in dump if line.strip()]
    return figures[1:seconds + 1]  # the first second holds the start-up


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", action="append", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--launches", type=int, default=9)
    parser.add_argument("--seconds", type=int, default=0, help="frame-rate run per app; 0 skips it")
    args = parser.parse_args()
    runs = {app: [] for app in args.app}
    for _ in range(args.launches):
        for app in args.app:
            runs[app].append(launch(app, args.probe))
    print("%-32s" % "median ms" + "".join("%10s" % ("app %d" % i) for i in range(len(args.app))))
    for phase, start, end in PHASES:
        medians = [statistics.median(s[end] - (s[start] if start else 0.0) for s in runs[app]) for app in args.app]
        print("%-32s" % phase + "".join("%10.1f" % m for m in medians))
    for i, app in enumerate(args.app):
        print("app %d: %s, %d launches" % (i, app, args.launches))
        if args.seconds:
            rates = frame_rates(app, args.seconds)
            print("  frames per second over %d s: median %.1f, min %.1f, max %.1f"
                  % (len(rates), statistics.median(rates), min(rates), max(rates)))


if __name__ == "__main__":
    main()
