"""End-to-end helpers: a private X server, a copy of the application beside its
own resources, real X input and screenshots.

Every test script runs on an X server of its own (own_display), so real input
and screenshots never meet another test's windows. Needs xvfb-run, xdotool,
xprop and ImageMagick's `import` on PATH; Python's standard library only.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

WINDOW_SIZE = 800
ON_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "on_xvfb.sh")


def _run(args, display, **kwargs):
    env = dict(os.environ, DISPLAY=display)
    return subprocess.run(args, env=env, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)


def own_display():
    """The X server that tools/on_xvfb.sh started for this process. Anywhere
    else, runs the calling script again under it, so that its input and
    screenshots never reach a desktop or another test's windows."""
    display = os.environ.get("DISPLAY")
    if display and os.environ.get("THALUNE_OWN_DISPLAY") == display:
        return display
    os.execv(ON_XVFB, [ON_XVFB, sys.executable] + sys.argv)


class Screenshot:
    """8-bit RGB pixels, rows from the top."""

    def __init__(self, ppm):
        # P6, width, height, maxval, then one whitespace byte.
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            start = at
            while not ppm[at:at + 1].isspace():
                at += 1
            fields.append(ppm[start:at])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[at + 1:]

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def region(self, x1, y1, x2, y2, step=2):
        """The pixels of [x1, x2) x [y1, y2), every `step`th in each direction."""
        return [self.pixel(x, y) for y in range(y1, y2, step) for x in range(x1, x2, step)]


def brightness(pixels):
    return sum(r + g + b for r, g, b in pixels) / (3.0 * len(pixels))


def mean_difference(a, b):
    return sum(abs(p - q) for pa, pb in zip(a, b) for p, q in zip(pa, pb)) / (3.0 * len(a))


class AppCopy:
    """The application binary copied into a fresh folder beside a copy of its
    resources, which a test may then change."""

    def __init__(self, app, resources):
        self.folder = tempfile.mkdtemp(prefix="thalune-e2e-")
        self.binary = os.path.join(self.folder, "thalune")
        shutil.copy2(app, self.binary)
        self.resources = os.path.join(self.folder, "resources")
        shutil.copytree(resources, self.resources)

    def write_resource(self, name, data):
        with open(os.path.join(self.resources, name), "wb") as f:
            f.write(data)

    def read_resource(self, name):
        with open(os.path.join(self.resources, name), "rb") as f:
            return f.read()

    def remove_resource(self, name):
        os.remove(os.path.join(self.resources, name))

    def cleanup(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class Running:
    """One run of the application on a display, its output kept in files."""

    def __init__(self, copy, display, extra_env=None):
        self.display = display
        self.stdout_path = os.path.join(copy.folder, "stdout")
        self.stderr_path = os.path.join(copy.folder, "stderr")
        env = dict(os.environ, DISPLAY=display)
        env.update(extra_env or {})
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen([copy.binary], cwd=copy.folder, env=env, stdout=out, stderr=err)
        self.window = None

    def wait_for_window(self, timeout=20.0):
        """The window's id, once it is mapped and showing the sphere."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("thalune ended before showing its window: status %d, stderr %r"
                                     % (self.process.returncode, self.stderr()))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                   env=dict(os.environ, DISPLAY=self.display),
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            ids = found.stdout.split()
            if ids:
                self.window = ids[-1].decode()
                # The first frames: the centre of the sphere is never black.
                if brightness(self.screenshot().region(390, 390, 410, 410)) > 5:
                    return self.window
            time.sleep(0.05)
        raise AssertionError("no window showing the sphere within %.0f s" % timeout)

    def screenshot(self):
        result = _run(["import", "-silent", "-window", self.window, "-depth", "8", "ppm:-"], self.display)
        return Screenshot(result.stdout)

    def xdotool(self, *args):
        self.xdotool_output(*args)

    def xdotool_output(self, *args):
        return _run(["xdotool"] + [str(a) for a in args], self.display).stdout.decode()

    def key(self, name):
        """A real key press and release through XTEST, into the focused window."""
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("key", name)

    def move_mouse(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y)

    def xprop(self, *properties):
        return _run(["xprop", "-id", self.window] + list(properties), self.display).stdout.decode()

    def wait(self, timeout):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def stdout(self):
        with open(self.stdout_path, "rb") as f:
            return f.read()

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read()


class AppTestCase(unittest.TestCase):
    """Each test gets a fresh copy of the application; the display is shared
    by the tests of one script, which run one after the other."""

    app = None
    resources = None
    display = None

    def setUp(self):
        self.copies = []
        self.runs = []
        self.copy = self.fresh_copy()

    def tearDown(self):
        for run in self.runs:
            run.stop()
        for copy in self.copies:
            copy.cleanup()

    def fresh_copy(self):
        copy = AppCopy(self.app, self.resources)
        self.copies.append(copy)
        return copy

    def launch(self, extra_env=None, copy=None):
        run = Running(copy or self.copy, self.display, extra_env)
        self.runs.append(run)
        return run

    def launch_and_show(self):
        run = self.launch()
        run.wait_for_window()
        return run

    def quit_cleanly(self, run):
        run.key("q")
        self.assertEqual(run.wait(timeout=10), 0)


def main():
    """Runs the calling script's tests: --app <thalune binary> --resources <folder>."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--resources", required=True)
    args, rest = parser.parse_known_args()
    AppTestCase.display = own_display()
    AppTestCase.app = os.path.abspath(args.app)
    AppTestCase.resources = os.path.abspath(args.resources)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
