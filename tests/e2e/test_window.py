"""The window: size, decoration, fixed size, place, title; a quiet normal run."""

import re

import thalune_e2e
from thalune_e2e import WINDOW_SIZE, AppTestCase


class WindowTest(AppTestCase):
    def test_window_is_800_square_centred_undecorated_and_fixed(self):
        run = self.launch_and_show()
        geometry = dict(line.split("=", 1) for line in
                        run.xdotool_output("getwindowgeometry", "--shell", run.window).splitlines())
        self.assertEqual((int(geometry["WIDTH"]), int(geometry["HEIGHT"])), (WINDOW_SIZE, WINDOW_SIZE))
        # Centred on the 1280 x 1024 screen.
        self.assertEqual((int(geometry["X"]), int(geometry["Y"])), ((1280 - 800) // 2, (1024 - 800) // 2))

        # Motif hints: the decorations flag set and no decoration asked for.
        motif = run.xprop("_MOTIF_WM_HINTS")
        fields = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", motif)]
        self.assertGreaterEqual(len(fields), 3, motif)
        self.assertTrue(fields[0] & 0x2, motif)
        self.assertEqual(fields[2], 0, motif)

        # A window manager may not resize it: minimum and maximum are its size.
        hints = run.xprop("WM_NORMAL_HINTS")
        self.assertIn("minimum size: 800 by 800", hints)
        self.assertIn("maximum size: 800 by 800", hints)

        # The application's name is not a window title.
        self.assertNotIn("Thalune", run.xprop("WM_NAME", "_NET_WM_NAME"))
        self.quit_cleanly(run)

    def test_normal_run_writes_nothing_to_standard_output(self):
        run = self.launch_and_show()
        run.move_mouse(300, 300)
        run.xdotool("mousedown", 1, "sleep", 0.3, "mouseup", 1)
        run.key("i")
        self.quit_cleanly(run)
        self.assertEqual(run.stdout(), b"")


if __name__ == "__main__":
    thalune_e2e.main()
