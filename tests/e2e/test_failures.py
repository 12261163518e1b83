"""Start-up failures: a shader that does not compile, a resource missing or broken."""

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


if __name__ == "__main__":
    thalune_e2e.main()
