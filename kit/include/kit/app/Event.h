#pragma once
// Input events that the application frame hands to the application's hooks.

#include "kit/Vector.h"

namespace kit::app {

// A key press or release. The code names the key by its place on the keyboard,
// not by the character it types: the key at the place of US "i" is KEY_i on
// every layout, with or without Shift or Caps Lock.
class KeyEvent {
 public:
  explicit KeyEvent(int code = KEY_UNKNOWN) : mCode(code) {}

  // The US lower-case character code for printable keys, the ASCII control
  // code for Backspace, Tab, Return, Escape and Delete, a code from 256 up for
  // the other keys in the table below, and KEY_UNKNOWN for any other key.
  int getCode() const { return mCode; }

  static constexpr int KEY_UNKNOWN = 0;
  static constexpr int KEY_BACKSPACE = 8;
  static constexpr int KEY_TAB = 9;
  static constexpr int KEY_RETURN = 13;
  static constexpr int KEY_ESCAPE = 27;
  static constexpr int KEY_SPACE = 32;
  static constexpr int KEY_QUOTE = 39;
  static constexpr int KEY_COMMA = 44;
  static constexpr int KEY_MINUS = 45;
  static constexpr int KEY_PERIOD = 46;
  static constexpr int KEY_SLASH = 47;
  static constexpr int KEY_0 = 48;
  static constexpr int KEY_1 = 49;
  static constexpr int KEY_2 = 50;
  static constexpr int KEY_3 = 51;
  static constexpr int KEY_4 = 52;
  static constexpr int KEY_5 = 53;
  static constexpr int KEY_6 = 54;
  static constexpr int KEY_7 = 55;
  static constexpr int KEY_8 = 56;
  static constexpr int KEY_9 = 57;
  static constexpr int KEY_SEMICOLON = 59;
  static constexpr int KEY_EQUALS = 61;
  static constexpr int KEY_LEFTBRACKET = 91;
  static constexpr int KEY_BACKSLASH = 92;
  static constexpr int KEY_RIGHTBRACKET = 93;
  static constexpr int KEY_BACKQUOTE = 96;
  static constexpr int KEY_a = 97;
  static constexpr int KEY_b = 98;
  static constexpr int KEY_c = 99;
  static constexpr int KEY_d = 100;
  static constexpr int KEY_e = 101;
  static constexpr int KEY_f = 102;
  static constexpr int KEY_g = 103;
  static constexpr int KEY_h = 104;
  static constexpr int KEY_i = 105;
  static constexpr int KEY_j = 106;
  static constexpr int KEY_k = 107;
  static constexpr int KEY_l = 108;
  static constexpr int KEY_m = 109;
  static constexpr int KEY_n = 110;
  static constexpr int KEY_o = 111;
  static constexpr int KEY_p = 112;
  static constexpr int KEY_q = 113;
  static constexpr int KEY_r = 114;
  static constexpr int KEY_s = 115;
  static constexpr int KEY_t = 116;
  static constexpr int KEY_u = 117;
  static constexpr int KEY_v = 118;
  static constexpr int KEY_w = 119;
  static constexpr int KEY_x = 120;
  static constexpr int KEY_y = 121;
  static constexpr int KEY_z = 122;
  static constexpr int KEY_DELETE = 127;

  static constexpr int KEY_UP = 256;
  static constexpr int KEY_DOWN = 257;
  static constexpr int KEY_RIGHT = 258;
  static constexpr int KEY_LEFT = 259;
  static constexpr int KEY_INSERT = 260;
  static constexpr int KEY_HOME = 261;
  static constexpr int KEY_END = 262;
  static constexpr int KEY_PAGEUP = 263;
  static constexpr int KEY_PAGEDOWN = 264;
  static constexpr int KEY_F1 = 265;  // F1 to F12 are consecutive
  static constexpr int KEY_F12 = 276;
  static constexpr int KEY_CAPSLOCK = 280;
  static constexpr int KEY_LSHIFT = 281;
  static constexpr int KEY_RSHIFT = 282;
  static constexpr int KEY_LCTRL = 283;
  static constexpr int KEY_RCTRL = 284;
  static constexpr int KEY_LALT = 285;
  static constexpr int KEY_RALT = 286;
  static constexpr int KEY_LSUPER = 287;
  static constexpr int KEY_RSUPER = 288;
  static constexpr int KEY_KP0 = 290;  // keypad 0 to 9 are consecutive
  static constexpr int KEY_KP9 = 299;
  static constexpr int KEY_KP_PERIOD = 300;
  static constexpr int KEY_KP_DIVIDE = 301;
  static constexpr int KEY_KP_MULTIPLY = 302;
  static constexpr int KEY_KP_MINUS = 303;
  static constexpr int KEY_KP_PLUS = 304;
  static constexpr int KEY_KP_ENTER = 305;
  static constexpr int KEY_KP_EQUALS = 306;

 private:
  int mCode;
};

// A mouse button, motion or wheel event. The position is in the window's
// content area from its upper-left corner, y downwards, in whole pixels
// (truncated toward zero) and not clamped: while a button is held the cursor
// may leave the window and positions go negative or past the size.
class MouseEvent {
 public:
  static constexpr unsigned LEFT = 1u << 0;
  static constexpr unsigned RIGHT = 1u << 1;
  static constexpr unsigned MIDDLE = 1u << 2;
  static constexpr unsigned OTHER = 1u << 3;  // any further button

  MouseEvent() = default;
  // buttons: for a press or release the button concerned, for motion the
  // buttons held.
  MouseEvent(const Vec2i& pos, unsigned buttons, float wheelIncrement = 0.0f)
      : mPos(pos), mButtons(buttons), mWheelIncrement(wheelIncrement) {}

  Vec2i getPos() const { return mPos; }
  int getX() const { return mPos.x; }
  int getY() const { return mPos.y; }
  bool isLeft() const { return (mButtons & LEFT) != 0; }
  bool isRight() const { return (mButtons & RIGHT) != 0; }
  bool isMiddle() const { return (mButtons & MIDDLE) != 0; }
  unsigned getButtons() const { return mButtons; }
  // Wheel steps, positive away from the user; 0 for other events.
  float getWheelIncrement() const { return mWheelIncrement; }

 private:
  Vec2i mPos;
  unsigned mButtons = 0;
  float mWheelIncrement = 0.0f;
};

}  // namespace kit::app
