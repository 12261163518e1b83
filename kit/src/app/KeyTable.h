#pragma once

namespace kit::app::detail {

// The kit's key code for a GLFW key token. GLFW's tokens name keys by their
// place on a US keyboard whatever the layout, so the code does too. Keys the
// table lacks give KeyEvent::KEY_UNKNOWN.
int keyCodeForGlfwKey(int glfwKey);

}  // namespace kit::app::detail
