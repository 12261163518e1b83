"""A held button drops into the ripple at the cursor.

Seen in buffer view, where a still surface is black whatever the sphere's
turn, so a run with the press and one without differ only by the ripple.
"""

import time

import thalune_e2e
from thalune_e2e import AppTestCase

PRESS_AT = (600, 200)
UPPER_RIGHT = (480, 120, 720, 330)
LOWER_LEFT = (120, 470, 330, 680)


class DropTest(AppTestCase):
    def buffer_view(self, press):
        run = self.launch_and_show()
        run.key("i")
        run.move_mouse(*PRESS_AT)
        if press:
            run.xdotool("mousedown", 1)
        time.sleep(0.6)
        shot = run.screenshot()
        if press:
            run.xdotool("mouseup", 1)
        self.quit_cleanly(run)
        return shot

    def test_drop_changes_upper_right_and_not_lower_left(self):
        pressed = self.buffer_view(press=True)
        still = self.buffer_view(press=False)

        self.assertEqual(set(still.region(*UPPER_RIGHT)), {(0, 0, 0)})
        self.assertEqual(set(still.region(*LOWER_LEFT)), {(0, 0, 0)})

        # A patch of the sphere, not a stray pixel, shows the drop.
        lit = [p for p in pressed.region(*UPPER_RIGHT, step=1) if max(p) > 8]
        self.assertGreater(len(lit), 100, "brightest %d" % max(max(p) for p in pressed.region(*UPPER_RIGHT)))
        self.assertEqual(set(pressed.region(*LOWER_LEFT)), {(0, 0, 0)})


if __name__ == "__main__":
    thalune_e2e.main()
