// Key codes by place on the keyboard, and which buttons count as held.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "KeyTable.h"
#include "PointerState.h"
#include "kit/app/Event.h"

using namespace kit;
using namespace kit::app;
using namespace kit::app::detail;

TEST(KeyTable, LettersDigitsAndPunctuationGiveTheirUsLowerCaseCharacter) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  // The results are compared with lower-case characters, so letters come out lower case; the loops
  // rely on GLFW's letter and digit keys being consecutive.
  for (int i = 0; i < 26; ++i) EXPECT_EQ(keyCodeForGlfwKey(GLFW_KEY_A + i), letters[i]) << letters[i];
  for (int i = 0; i < 10; ++i) EXPECT_EQ(keyCodeForGlfwKey(GLFW_KEY_0 + i), '0' + i);
  const struct {
    int glfwKey;
    char character;
  } punctuation[] = {{GLFW_KEY_SPACE, ' '},      {GLFW_KEY_APOSTROPHE, '\''},   {GLFW_KEY_COMMA, ','},
                     {GLFW_KEY_MINUS, '-'},      {GLFW_KEY_PERIOD, '.'},        {GLFW_KEY_SLASH, '/'},
                     {GLFW_KEY_SEMICOLON, ';'},  {GLFW_KEY_EQUAL, '='},         {GLFW_KEY_LEFT_BRACKET, '['},
                     {GLFW_KEY_BACKSLASH, '\\'}, {GLFW_KEY_RIGHT_BRACKET, ']'}, {GLFW_KEY_GRAVE_ACCENT, '`'}};
  for (const auto& key : punctuation) EXPECT_EQ(keyCodeForGlfwKey(key.glfwKey), key.character) << key.character;
}

TEST(KeyTable, TheApplicationsKeysAreIAndQ) {
  EXPECT_EQ(keyCodeForGlfwKey(GLFW_KEY_I), 105);
  EXPECT_EQ(keyCodeForGlfwKey(GLFW_KEY_Q), 113);
  EXPECT_EQ(KeyEvent::KEY_i, 105);
  EXPECT_EQ(KeyEvent::KEY_q, 113);
}

// Escape, Enter, Tab, Backspace and Delete give ASCII control codes; arrows, function and keypad
// keys give KeyEvent constants instead.
TEST(KeyTable, ControlAndNavigationKeysHaveCodesOfTheirOwn) {
  const struct {
    int glfwKey;
    int code;
  } keys[] = {{GLFW_KEY_ESCAPE, 27},
              {GLFW_KEY_ENTER, 13},
              {GLFW_KEY_TAB, 9},
              {GLFW_KEY_BACKSPACE, 8},
              {GLFW_KEY_DELETE, 127},
              {GLFW_KEY_LEFT, KeyEvent::KEY_LEFT},
              {GLFW_KEY_UP, KeyEvent::KEY_UP},
              {GLFW_KEY_F1, KeyEvent::KEY_F1},
              {GLFW_KEY_F12, KeyEvent::KEY_F12},
              {GLFW_KEY_KP_0, KeyEvent::KEY_KP0},
              {GLFW_KEY_KP_9, KeyEvent::KEY_KP9},
              {GLFW_KEY_KP_ENTER, KeyEvent::KEY_KP_ENTER}};
  for (const auto& key : keys) EXPECT_EQ(keyCodeForGlfwKey(key.glfwKey), key.code) << key.glfwKey;
}

TEST(KeyTable, ModifierKeysHaveDistinctNonZeroCodesThatAreNotIOrQ) {
  const int modifiers[] = {GLFW_KEY_LEFT_SHIFT,    GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_LEFT_CONTROL,
                           GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_LEFT_ALT,    GLFW_KEY_RIGHT_ALT,
                           GLFW_KEY_LEFT_SUPER,    GLFW_KEY_RIGHT_SUPER, GLFW_KEY_CAPS_LOCK};
  std::set<int> codes;
  for (int key : modifiers) {
    const int code = keyCodeForGlfwKey(key);
    EXPECT_NE(code, 0);
    EXPECT_NE(code, 105);
    EXPECT_NE(code, 113);
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), std::size(modifiers));
}

// Keys without an entry, and a value far beyond GLFW's range, give KEY_UNKNOWN, which this test's
// name and the skip below take as zero.
TEST(KeyTable, KeysWithoutAnEntryGiveZero) {
  for (int key : {GLFW_KEY_UNKNOWN, GLFW_KEY_WORLD_1, GLFW_KEY_PRINT_SCREEN, GLFW_KEY_MENU, GLFW_KEY_F25, 100000}) {
    EXPECT_EQ(keyCodeForGlfwKey(key), KeyEvent::KEY_UNKNOWN) << key;
  }
}

// Scans every GLFW key value from Space to the last; two keys sharing a non-zero code fail the
// test.
TEST(KeyTable, EveryMappedKeyHasOneGlfwKey) {
  std::map<int, int> owner;
  for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
    const int code = keyCodeForGlfwKey(key);
    if (code == 0) continue;
    // emplace returns false when the code already has an owner; owner[code] then names the first
    // key in the message.
    EXPECT_TRUE(owner.emplace(code, key).second) << "code " << code << " from " << key << " and " << owner[code];
  }
}

// Each button is held from its press until its own release; buttons beyond the three named ones,
// such as button 8, fold into OTHER.
TEST(PointerState, HeldIsAnyButtonUntilItsOwnRelease) {
  PointerState pointer;
  EXPECT_FALSE(pointer.anyHeld());
  pointer.press(GLFW_MOUSE_BUTTON_LEFT);
  pointer.press(GLFW_MOUSE_BUTTON_RIGHT);
  EXPECT_EQ(pointer.heldButtons(), MouseEvent::LEFT | MouseEvent::RIGHT);
  pointer.release(GLFW_MOUSE_BUTTON_RIGHT);
  EXPECT_TRUE(pointer.anyHeld());
  EXPECT_EQ(pointer.heldButtons(), MouseEvent::LEFT);
  pointer.release(GLFW_MOUSE_BUTTON_LEFT);
  EXPECT_FALSE(pointer.anyHeld());
  pointer.press(GLFW_MOUSE_BUTTON_8);
  EXPECT_EQ(pointer.heldButtons(), MouseEvent::OTHER);
}

TEST(PointerState, PositionsTruncateTowardZeroAndAreNotClamped) {
  const struct {
    double x, y;
    Vec2i expected;
  } cases[] = {
      {10.9, 20.2, {10, 20}}, {-0.5, -3.7, {0, -3}}, {-140.0, 912.99, {-140, 912}}, {5000.5, -1.0, {5000, -1}}};
  PointerState pointer;
  for (const auto& c : cases) {
    pointer.moveTo(c.x, c.y);
    EXPECT_EQ(pointer.pos(), c.expected) << c.x << "," << c.y;
  }
}
