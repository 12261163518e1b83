"""What the scene looks like: black around the sphere, lit from the right, turning."""

import time

import thalune_e2e
from thalune_e2e import AppTestCase, brightness, mean_difference

CORNERS = [(0, 0, 60, 60), (740, 0, 800, 60), (0, 740, 60, 800), (740, 740, 800, 800)]
# Bands of the sphere either side of its centre, clear of the limb.
LEFT_BAND = (130, 330, 330, 470)
RIGHT_BAND = (470, 330, 670, 470)
SPHERE_MIDDLE = (300, 300, 500, 500)


class PictureTest(AppTestCase):
    def test_corners_black_and_right_half_lit_brighter(self):
        run = self.launch_and_show()
        shot = run.screenshot()
        for corner in CORNERS:
            with self.subTest(corner=corner):
                self.assertEqual(set(shot.region(*corner)), {(0, 0, 0)})
        left, right = brightness(shot.region(*LEFT_BAND)), brightness(shot.region(*RIGHT_BAND))
        self.assertGreater(left, 0.0)
        self.assertGreater(right, 1.5 * left, "left %.1f right %.1f" % (left, right))
        self.quit_cleanly(run)

    def test_sphere_turns(self):
        run = self.launch_and_show()
        first = run.screenshot()
        time.sleep(1.0)
        second = run.screenshot()
        self.assertGreater(mean_difference(first.region(*SPHERE_MIDDLE), second.region(*SPHERE_MIDDLE)), 3.0)
        for corner in CORNERS:
            self.assertEqual(set(second.region(*corner)), {(0, 0, 0)})
        self.quit_cleanly(run)


if __name__ == "__main__":
    thalune_e2e.main()
