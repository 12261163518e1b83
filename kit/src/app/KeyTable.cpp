/*
 * Converts GLFW key tokens to the kit's key codes: letters, digits, F1 to F12 and keypad digits by
 * their offset within a run, and every other supported key by a search of a fixed table.
 */
#include "KeyTable.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "kit/app/Event.h"

namespace kit::app::detail {

namespace {

// One row of the table: a GLFW key token and the kit code it becomes.
struct KeyPair {
  int glfwKey;
  int code;
};

// Keys outside the letter, digit, function-key and keypad-digit runs.
constexpr KeyPair kSingleKeys[] = {
    {GLFW_KEY_SPACE, KeyEvent::KEY_SPACE},
    {GLFW_KEY_APOSTROPHE, KeyEvent::KEY_QUOTE},
    {GLFW_KEY_COMMA, KeyEvent::KEY_COMMA},
    {GLFW_KEY_MINUS, KeyEvent::KEY_MINUS},
    {GLFW_KEY_PERIOD, KeyEvent::KEY_PERIOD},
    {GLFW_KEY_SLASH, KeyEvent::KEY_SLASH},
    {GLFW_KEY_SEMICOLON, KeyEvent::KEY_SEMICOLON},
    {GLFW_KEY_EQUAL, KeyEvent::KEY_EQUALS},
    {GLFW_KEY_LEFT_BRACKET, KeyEvent::KEY_LEFTBRACKET},
    {GLFW_KEY_BACKSLASH, KeyEvent::KEY_BACKSLASH},
    {GLFW_KEY_RIGHT_BRACKET, KeyEvent::KEY_RIGHTBRACKET},
    {GLFW_KEY_GRAVE_ACCENT, KeyEvent::KEY_BACKQUOTE},
    {GLFW_KEY_ESCAPE, KeyEvent::KEY_ESCAPE},
    {GLFW_KEY_ENTER, KeyEvent::KEY_RETURN},
    {GLFW_KEY_TAB, KeyEvent::KEY_TAB},
    {GLFW_KEY_BACKSPACE, KeyEvent::KEY_BACKSPACE},
    {GLFW_KEY_DELETE, KeyEvent::KEY_DELETE},
    {GLFW_KEY_INSERT, KeyEvent::KEY_INSERT},
    {GLFW_KEY_RIGHT, KeyEvent::KEY_RIGHT},
    {GLFW_KEY_LEFT, KeyEvent::KEY_LEFT},
    {GLFW_KEY_DOWN, KeyEvent::KEY_DOWN},
    {GLFW_KEY_UP, KeyEvent::KEY_UP},
    {GLFW_KEY_PAGE_UP, KeyEvent::KEY_PAGEUP},
    {GLFW_KEY_PAGE_DOWN, KeyEvent::KEY_PAGEDOWN},
    {GLFW_KEY_HOME, KeyEvent::KEY_HOME},
    {GLFW_KEY_END, KeyEvent::KEY_END},
    {GLFW_KEY_CAPS_LOCK, KeyEvent::KEY_CAPSLOCK},
    {GLFW_KEY_KP_DECIMAL, KeyEvent::KEY_KP_PERIOD},
    {GLFW_KEY_KP_DIVIDE, KeyEvent::KEY_KP_DIVIDE},
    {GLFW_KEY_KP_MULTIPLY, KeyEvent::KEY_KP_MULTIPLY},
    {GLFW_KEY_KP_SUBTRACT, KeyEvent::KEY_KP_MINUS},
    {GLFW_KEY_KP_ADD, KeyEvent::KEY_KP_PLUS},
    {GLFW_KEY_KP_ENTER, KeyEvent::KEY_KP_ENTER},
    {GLFW_KEY_KP_EQUAL, KeyEvent::KEY_KP_EQUALS},
    {GLFW_KEY_LEFT_SHIFT, KeyEvent::KEY_LSHIFT},
    {GLFW_KEY_LEFT_CONTROL, KeyEvent::KEY_LCTRL},
    {GLFW_KEY_LEFT_ALT, KeyEvent::KEY_LALT},
    {GLFW_KEY_LEFT_SUPER, KeyEvent::KEY_LSUPER},
    {GLFW_KEY_RIGHT_SHIFT, KeyEvent::KEY_RSHIFT},
    {GLFW_KEY_RIGHT_CONTROL, KeyEvent::KEY_RCTRL},
    {GLFW_KEY_RIGHT_ALT, KeyEvent::KEY_RALT},
    {GLFW_KEY_RIGHT_SUPER, KeyEvent::KEY_RSUPER},
};

}  // namespace

// Each run keeps the offset from its first key: GLFW_KEY_C is GLFW_KEY_A + 2 and becomes KEY_a +
// 2, and GLFW_KEY_KP_5 becomes KEY_KP0 + 5. GLFW's letter tokens are upper case, and they map onto
// the lower-case run.
int keyCodeForGlfwKey(int glfwKey) {
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return KeyEvent::KEY_a + (glfwKey - GLFW_KEY_A);
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return KeyEvent::KEY_0 + (glfwKey - GLFW_KEY_0);
  if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return KeyEvent::KEY_F1 + (glfwKey - GLFW_KEY_F1);
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return KeyEvent::KEY_KP0 + (glfwKey - GLFW_KEY_KP_0);
  // A linear search, which is fine for a table this short; the first matching row wins.
  for (const KeyPair& pair : kSingleKeys) {
    if (pair.glfwKey == glfwKey) return pair.code;
  }
  // Also the result for GLFW_KEY_UNKNOWN and for media or extra keys the table has no row for.
  return KeyEvent::KEY_UNKNOWN;
}

}  // namespace kit::app::detail
