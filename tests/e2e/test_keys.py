"""Keys: I switches buffer view, Q quits at once, other keys do nothing."""

import time

import thalune_e2e
from thalune_e2e import AppTestCase, brightness

SPHERE_MIDDLE = (300, 300, 500, 500)
# Long enough for several frames to have been shown.
SETTLE = 0.4


def shows_picture(shot):
    return brightness(shot.region(*SPHERE_MIDDLE)) > 15.0


def shows_still_buffer(shot):
    return max(max(p) for p in shot.region(*SPHERE_MIDDLE)) <= 2


class KeysTest(AppTestCase):
    def test_i_switches_to_buffer_view_and_back(self):
        run = self.launch_and_show()
        self.assertTrue(shows_picture(run.screenshot()))
        run.key("i")
        time.sleep(SETTLE)
        self.assertTrue(shows_still_buffer(run.screenshot()))
        run.key("shift+i")
        time.sleep(SETTLE)
        self.assertTrue(shows_picture(run.screenshot()))
        self.quit_cleanly(run)

    def test_q_quits_with_status_0_within_a_second(self):
        for key in ["q", "shift+q"]:
            with self.subTest(key=key):
                run = self.launch_and_show()
                run.key(key)
                self.assertEqual(run.wait(timeout=1.0), 0)
                self.assertEqual(run.stdout(), b"")

    def test_other_keys_do_nothing(self):
        run = self.launch_and_show()
        for key in ["Escape", "a", "w", "Left", "Return", "space", "F1", "Control_L"]:
            run.key(key)
        time.sleep(SETTLE)
        self.assertIsNone(run.process.poll())
        self.assertTrue(shows_picture(run.screenshot()))
        self.quit_cleanly(run)
        self.assertEqual(run.stdout(), b"")


if __name__ == "__main__":
    thalune_e2e.main()
