#pragma once
// X11 helpers for end-to-end tests: the display of the test's own, finding a
// window by its class, asking it to close as a window manager would, and
// reading the screen-saver state.

#include <string>
#include <vector>

namespace kit::test {

// The X server that tools/on_xvfb.sh started for this process; empty on any
// other display, such as a desktop's.
std::string ownDisplay();

// The window whose WM_CLASS class is `windowClass`, via xdotool; 0 when none
// appears within `timeoutSeconds`.
unsigned long findWindowByClass(const std::string& display, const std::string& windowClass, int timeoutSeconds = 10);

// Sends WM_PROTOCOLS / WM_DELETE_WINDOW, the window manager's close request.
void requestClose(const std::string& display, unsigned long window);

// Maps a window over the given screen area and takes it away again, so that
// the windows beneath are asked to redraw.
void coverAndUncover(const std::string& display, int x, int y, int width, int height);

// True while the X server's screen saver is active.
bool screenSaverActive(const std::string& display);

// Runs a command with DISPLAY set and returns its standard output; throws
// when it fails.
std::string runOnDisplay(const std::string& display, const std::vector<std::string>& argv);

}  // namespace kit::test
