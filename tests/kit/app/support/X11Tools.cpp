#include "X11Tools.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <stdexcept>

#include "Process.h"

namespace kit::test {

std::string runOnDisplay(const std::string& display, const std::vector<std::string>& argv) {
  const ProcessResult result = runProcess(argv, {{"DISPLAY", display}}, std::chrono::seconds(20));
  if (!result.exited || result.status != 0) {
    throw std::runtime_error(argv.front() + " failed: " + result.err);
  }
  return result.out;
}

unsigned long findWindowByClass(const std::string& display, const std::string& windowClass, int timeoutSeconds) {
  const ProcessResult result = runProcess({"xdotool", "search", "--sync", "--class", "^" + windowClass + "$"},
                                          {{"DISPLAY", display}}, std::chrono::seconds(timeoutSeconds));
  if (!result.exited || result.status != 0) return 0;
  const std::vector<std::string> ids = splitLines(result.out);
  return ids.size() == 1 ? std::stoul(ids.front()) : 0;
}

void requestClose(const std::string& display, unsigned long window) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) throw std::runtime_error("cannot open display " + display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(connection, window, False, NoEventMask, &event);
  XCloseDisplay(connection);
}

bool screenSaverActive(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) throw std::runtime_error("cannot open display " + display);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  XScreenSaverQueryInfo(connection, DefaultRootWindow(connection), info);
  const bool active = info->state == ScreenSaverOn;
  XFree(info);
  XCloseDisplay(connection);
  return active;
}

}  // namespace kit::test
