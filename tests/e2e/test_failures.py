"""Start-up failures: a shader that does not compile or link, a resource
missing, broken, oversized or not a file, a driver that lacks a feature."""

import os
import re

import thalune_e2e
from thalune_e2e import AppTestCase

BROKEN_SHADER = b"#version 120\nvoid main() { this is not a shader }\n"
PASSES = ["drop", "ripple", "refraction", "glow"]


def compile_reports(stdout):
    """(pass, text) for each report, text being what follows its message line."""
    parts = re.split(r"Unable to compile (\w+) shader:\n", stdout.decode())
    return parts[0], list(zip(parts[1::2], parts[2::2]))


class FailureTest(AppTestCase):
    def run_to_end(self, copy):
        run = self.launch(copy=copy)
        status = run.wait(timeout=30)
        return run, status

    def test_broken_shaders_report_on_standard_output_and_fail(self):
        cases = [
            ("glow_frag.glsl", ["glow"], "FRAGMENT: "),
            ("ripple_frag.glsl", ["ripple"], "FRAGMENT: "),
            # Every program compiles the shared vertex source: four reports.
            ("thalune_vert.glsl", PASSES, "VERTEX: "),
        ]
        for broken, passes, prefix in cases:
            with self.subTest(broken=broken):
                copy = self.fresh_copy()
                copy.write_resource(broken, BROKEN_SHADER)
                run, status = self.run_to_end(copy)
                before, reports = compile_reports(run.stdout())
                self.assertEqual(before, "")
                self.assertEqual([name for name, _ in reports], passes)
                for name, text in reports:
                    self.assertTrue(text.startswith(prefix), (name, text))
                    # The compiler's log, then the closing line break.
                    self.assertGreater(len(text), len(prefix) + 1, (name, text))
                    self.assertTrue(text.endswith("\n"), (name, text))
                self.assertEqual(status, 1)

    def test_missing_or_broken_resource_stops_with_one_line_on_standard_error(self):
        picture = self.copy.read_resource("planet5.png")
        cases = [
            ("planet5.png", None),
            ("planet5.png", picture[:len(picture) // 3]),
            ("planet5.png", b"not a picture at all\n"),
            ("ripple_frag.glsl", None),
            ("thalune_vert.glsl", None),
        ]
        for name, replacement in cases:
            with self.subTest(name=name, truncated=replacement is not None):
                copy = self.fresh_copy()
                if replacement is None:
                    copy.remove_resource(name)
                else:
                    copy.write_resource(name, replacement)
                run, status = self.run_to_end(copy)
                self.assertEqual(run.stdout(), b"")
                lines = run.stderr().decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(name, lines[0])
                self.assertEqual(status, 1)

    def test_program_that_does_not_link_is_reported_like_a_compile_failure(self):
        copy = self.fresh_copy()
        # Compiles, but reads a varying that the vertex stage never writes.
        version = copy.read_resource("thalune_vert.glsl").split(b"\n", 1)[0]
        copy.write_resource("refraction_frag.glsl", version + b"\nvarying vec4 vUnfed;\n"
                            b"void main() { gl_FragColor = vUnfed + vec4(1.0); }\n")
        run, status = self.run_to_end(copy)
        before, reports = compile_reports(run.stdout())
        self.assertEqual(before, "")
        self.assertEqual([name for name, _ in reports], ["refraction"])
        text = reports[0][1]
        self.assertTrue(text.startswith("LINK: "), text)
        self.assertIn("vUnfed", text)
        self.assertTrue(text.endswith("\n"), text)
        self.assertEqual(run.stderr(), b"")
        self.assertEqual(status, 1)

    def test_oversized_or_irregular_resource_is_refused_at_once(self):
        def sparse(size):
            def make(path):
                with open(path, "wb") as f:
                    f.truncate(size)
            return make

        cases = [
            # Refused by size before a byte is read: no 4 GiB read, no memory.
            ("planet5.png", "4 GiB", sparse(4 << 30), "over its limit of 576 MiB"),
            ("glow_frag.glsl", "200 MiB", sparse(200 << 20), "over its limit of 1 MiB"),
            # Neither can block the launch.
            ("planet5.png", "FIFO", os.mkfifo, ""),
            ("thalune_vert.glsl", "folder", os.mkdir, ""),
        ]
        for name, kind, make, reason in cases:
            with self.subTest(name=name, kind=kind):
                copy = self.fresh_copy()
                copy.remove_resource(name)
                make(os.path.join(copy.resources, name))
                run = self.launch(copy=copy)
                # Far below the time that reading or waiting would take.
                status = run.wait(timeout=10)
                self.assertEqual(run.stdout(), b"")
                lines = run.stderr().decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(name, lines[0])
                self.assertIn(reason, lines[0])
                self.assertEqual(status, 1)

    def test_driver_without_frame_buffer_objects_stops_with_one_line(self):
        run = self.launch(extra_env={
            "MESA_EXTENSION_OVERRIDE": "-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object"})
        status = run.wait(timeout=30)
        # Mesa notes on standard output that it cannot hide the EXT extension.
        self.assertNotIn(b"Unable to compile", run.stdout())
        lines = run.stderr().decode().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].startswith("Thalune: could not start: OpenGL: needs frame-buffer objects"), lines)
        self.assertEqual(status, 1)


if __name__ == "__main__":
    thalune_e2e.main()
