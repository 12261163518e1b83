#pragma once
// Which mouse buttons are held and where the cursor last was, as the window
// system reported them in order.

#include "kit/Vector.h"
#include "kit/app/Event.h"

namespace kit::app::detail {

class PointerState {
 public:
  // The event's bit for a GLFW button number (0 left, 1 right, 2 middle).
  static unsigned buttonBit(int glfwButton) {
    switch (glfwButton) {
      case 0:
        return MouseEvent::LEFT;
      case 1:
        return MouseEvent::RIGHT;
      case 2:
        return MouseEvent::MIDDLE;
      default:
        return MouseEvent::OTHER;
    }
  }

  void press(int glfwButton) { mHeld |= heldBit(glfwButton); }
  void release(int glfwButton) { mHeld &= ~heldBit(glfwButton); }
  bool anyHeld() const { return mHeld != 0; }
  // The held buttons as MouseEvent bits.
  unsigned heldButtons() const {
    unsigned bits = 0;
    for (int button = 0; button < 32; ++button) {
      if (mHeld & heldBit(button)) bits |= buttonBit(button);
    }
    return bits;
  }

  // Window coordinates as the window system gives them (fractional, may lie
  // outside the window), truncated toward zero, not clamped.
  void moveTo(double x, double y) { mPos = Vec2i(static_cast<int>(x), static_cast<int>(y)); }
  Vec2i pos() const { return mPos; }

 private:
  static unsigned heldBit(int glfwButton) { return glfwButton >= 0 && glfwButton < 32 ? 1u << glfwButton : 0u; }

  unsigned mHeld = 0;
  Vec2i mPos;
};

}  // namespace kit::app::detail
