/*
 * Drives an X server from tests in two ways: by running command-line tools with DISPLAY set in the
 * child's environment alone, through runProcess, or by opening an Xlib connection that is closed
 * again before the function returns. ownDisplay tells whether the current display belongs to the
 * test; every other function takes the display name explicitly, so none of them reads DISPLAY
 * itself.
 */
#include "X11Tools.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "Process.h"

namespace kit::test {

std::string ownDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* own = std::getenv("THALUNE_OWN_DISPLAY");
  // Both variables must be set and equal; an empty string means the display is not the test's own.
  if (display == nullptr || own == nullptr || std::string(display) != own) return {};
  return display;
}

std::string runOnDisplay(const std::string& display, const std::vector<std::string>& argv) {
  // DISPLAY is set only in the child's environment, with a 20 s limit; on failure the message
  // carries the tool's standard error.
  const ProcessResult result = runProcess(argv, {{"DISPLAY", display}}, std::chrono::seconds(20));
  if (!result.exited || result.status != 0) {
    throw std::runtime_error(argv.front() + " failed: " + result.err);
  }
  return result.out;
}

unsigned long findWindowByClass(const std::string& display, const std::string& windowClass, int timeoutSeconds) {
  // Retried rather than --sync: xdotool gives up with an X error when some
  // other test's window disappears while it looks through the tree.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // The class is anchored with ^ and $ so that the pattern must match the whole class, not just
    // part of it.
    const ProcessResult result = runProcess({"xdotool", "search", "--class", "^" + windowClass + "$"},
                                            {{"DISPLAY", display}}, std::chrono::seconds(timeoutSeconds));
    const std::vector<std::string> ids = splitLines(result.out);
    // Exactly one id is required; none or several means another try after 100 ms.
    if (result.exited && result.status == 0 && ids.size() == 1) return std::stoul(ids.front());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // 0 tells callers that no single window was found in time.
  return 0;
}

void requestClose(const std::string& display, unsigned long window) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) throw std::runtime_error("cannot open display " + display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  // A ClientMessage of type WM_PROTOCOLS whose first datum is WM_DELETE_WINDOW is the ICCCM close
  // request; format 32 makes data.l the field that is read.
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(connection, window, False, NoEventMask, &event);
  XCloseDisplay(connection);
}

void coverAndUncover(const std::string& display, int x, int y, int width, int height) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) throw std::runtime_error("cannot open display " + display);
  XSetWindowAttributes attributes{};
  // Override-redirect keeps a window manager from moving or decorating the cover, so it lands
  // exactly at x, y.
  attributes.override_redirect = True;
  const Window cover = XCreateWindow(connection, DefaultRootWindow(connection), x, y, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect, &attributes);
  XMapRaised(connection, cover);
  // XSync makes the server map the cover before the pause; destroying it afterwards exposes the
  // windows beneath.
  XSync(connection, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  XDestroyWindow(connection, cover);
  XCloseDisplay(connection);
}

bool screenSaverActive(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) throw std::runtime_error("cannot open display " + display);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  XScreenSaverQueryInfo(connection, DefaultRootWindow(connection), info);
  // The state comes from the screen-saver extension; info was allocated by XScreenSaverAllocInfo
  // and is released with XFree.
  const bool active = info->state == ScreenSaverOn;
  XFree(info);
  XCloseDisplay(connection);
  return active;
}

}  // namespace kit::test
