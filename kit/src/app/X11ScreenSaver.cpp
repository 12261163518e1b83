// The one place that reaches X11 directly.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include "ScreenSaverKeepAlive.h"

namespace kit::app::detail {

void resetX11ScreenSaver() {
  Display* display = glfwGetX11Display();
  if (display == nullptr) return;
  XResetScreenSaver(display);
  XFlush(display);
}

}  // namespace kit::app::detail
