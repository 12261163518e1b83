"""Writes a screenshot of the running scene, a ripple spreading, to a PNG.

  python3 tests/e2e/make_screenshot.py --app build/thalune --resources build/resources docs/thalune.png
"""

import argparse
import os
import subprocess
import time

import thalune_e2e


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("output")
    args = parser.parse_args()
    display = thalune_e2e.own_display()
    copy = thalune_e2e.AppCopy(args.app, args.resources)
    try:
        run = thalune_e2e.Running(copy, display)
        try:
            run.wait_for_window()
            # A short drag across the sphere's upper right, then let it spread.
            run.move_mouse(520, 260)
            run.xdotool("mousedown", 1)
            for step in range(12):
                run.move_mouse(520 + 8 * step, 260 - 3 * step)
                time.sleep(0.03)
            run.xdotool("mouseup", 1)
            time.sleep(0.5)
            subprocess.run(["import", "-silent", "-window", run.window, args.output],
                           env=dict(os.environ, DISPLAY=display), check=True)
            run.key("q")
            run.wait(timeout=10)
        finally:
            run.stop()
    finally:
        copy.cleanup()


if __name__ == "__main__":
    main()
