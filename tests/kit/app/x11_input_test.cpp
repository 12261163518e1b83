// Real X input driven with xdotool against the probe application's window,
// and the screen-saver keep-alive. Each test needs an X server of its own
// (ctest gives each one through tools/on_xvfb.sh), since it moves the
// pointer, types, or changes server settings.

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "Process.h"
#include "X11Tools.h"

using namespace kit::test;
using namespace std::chrono_literals;

namespace {

// The probe's 800x800 window is centred on the 1280x1024 screen.
constexpr int kWindowLeft = 240;
// (1280 - 800) / 2 = 240 and (1024 - 800) / 2 = 112; moveTo adds these to window coordinates to
// get screen ones.
constexpr int kWindowTop = 112;

// Refuses any display but the test's own: a desktop's would get the input.
class OwnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(mDisplay.empty()) << "needs an X server of its own: run it through ctest or tools/on_xvfb.sh";
  }

  // Set when the fixture is constructed, before SetUp; empty unless DISPLAY is the test's own.
  const std::string mDisplay = ownDisplay();
};

using WindowSystemRedraw = OwnDisplay;
using ScreenSaverKeepAlive = OwnDisplay;

class X11Input : public OwnDisplay {
 protected:
  void SetUp() override {
    OwnDisplay::SetUp();
    // A failed ASSERT only returns from OwnDisplay::SetUp, so this check keeps the probe from
    // starting on the wrong display.
    if (HasFatalFailure()) return;
    mProbe = std::make_unique<ChildProcess>(std::vector<std::string>{KIT_PROBE_APP, "--events"});
    // No input is sent before "ready", so none can arrive before the window.
    ASSERT_TRUE(mProbe->waitForLine("ready", 20s)) << "the probe did not start";
  }
  void TearDown() override {
    // mProbe is empty when SetUp stopped early.
    if (!mProbe) return;
    mProbe->sendSignal(SIGTERM);
    // wait kills the probe with SIGKILL if it is still running after 20 s.
    mProbe->wait(20s);
  }

  void xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    runOnDisplay(mDisplay, args);
  }
  // Moves the pointer to a point given in window coordinates.
  void moveTo(int x, int y) { xdotool({"mousemove", std::to_string(kWindowLeft + x), std::to_string(kWindowTop + y)}); }

  // The next `count` events other than plain pointer motion.
  std::vector<std::string> nextEvents(std::size_t count) {
    std::vector<std::string> events;
    while (events.size() < count) {
      const auto line = mProbe->readLine(10s);
      // Without a line within 10 s the result comes back short, and the EXPECT_EQ that uses it
      // shows what did arrive.
      if (!line) break;
      // Motion lines are dropped so that pointer moves do not throw off the count.
      if (line->rfind("mouseMove", 0) != 0) events.push_back(*line);
    }
    return events;
  }

  std::unique_ptr<ChildProcess> mProbe;
};

}  // namespace

TEST_F(X11Input, EveryButtonGivesDownAndUpAtTheCursor) {
  const struct {
    const char* xButton;
    const char* bits;
  } buttons[] = {{"1", "L"}, {"2", "M"}, {"3", "R"}, {"8", "O"}};
  moveTo(100, 150);
  for (const auto& button : buttons) {
    xdotool({"click", button.xButton});
    EXPECT_EQ(nextEvents(2), (std::vector<std::string>{std::string("mouseDown 100 150 ") + button.bits,
                                                       std::string("mouseUp 100 150 ") + button.bits}))
        << "X button " << button.xButton;
  }
  // X button 4, the wheel, gives one mouseWheel event and no down and up pair.
  xdotool({"click", "4"});
  EXPECT_EQ(nextEvents(1), (std::vector<std::string>{"mouseWheel 1.000000"}));
}

TEST_F(X11Input, MotionIsMoveWithoutAButtonAndDragWithOne) {
  moveTo(30, 40);
  // The motion itself is the event here, so it is waited for directly; "-" marks that no button is
  // held.
  EXPECT_TRUE(mProbe->waitForLine("mouseMove 30 40 -", 10s));
  xdotool({"mousedown", "3"});
  moveTo(35, 47);
  xdotool({"mouseup", "3"});
  EXPECT_EQ(nextEvents(3), (std::vector<std::string>{"mouseDown 30 40 R", "mouseDrag 35 47 R", "mouseUp 35 47 R"}));
}

TEST_F(X11Input, ADragThatLeavesTheWindowIsNotClamped) {
  moveTo(10, 10);
  xdotool({"mousedown", "1"});
  xdotool({"mousemove", "100", "50"});
  xdotool({"mousemove", "1200", "1000"});
  xdotool({"mouseup", "1"});
  // Screen 100,50 minus the window origin 240,112 gives -140,-62; screen 1200,1000 gives 960,888,
  // beyond the 800-pixel window, and is kept as it is.
  EXPECT_EQ(nextEvents(4), (std::vector<std::string>{"mouseDown 10 10 L", "mouseDrag -140 -62 L", "mouseDrag 960 888 L",
                                                     "mouseUp 960 888 L"}));
}

TEST_F(X11Input, IAndQGiveTheirCodesWithAndWithoutShiftAndCapsLock) {
  const struct {
    std::vector<std::string> keys;
    std::vector<std::string> events;
  } cases[] = {
      {{"i"}, {"keyDown 105", "keyUp 105"}},
      {{"q"}, {"keyDown 113", "keyUp 113"}},
      {{"shift+i"}, {"keyDown 281", "keyDown 105", "keyUp 281", "keyUp 105"}},
      {{"shift+q"}, {"keyDown 281", "keyDown 113", "keyUp 281", "keyUp 113"}},
      {{"Caps_Lock", "i", "q", "Caps_Lock"},
       {"keyDown 280", "keyUp 280", "keyDown 105", "keyUp 105", "keyDown 113", "keyUp 113", "keyDown 280",
        "keyUp 280"}},
  };
  for (const auto& c : cases) {
    // Each case is one xdotool key call with all its keys.
    std::vector<std::string> args{"key"};
    args.insert(args.end(), c.keys.begin(), c.keys.end());
    xdotool(args);
    EXPECT_EQ(nextEvents(c.events.size()), c.events) << c.keys.front();
  }
}

TEST_F(X11Input, HoldingAKeyRepeatsKeyDown) {
  xdotool({"keydown", "i"});
  std::this_thread::sleep_for(1500ms);
  xdotool({"keyup", "i"});
  // 1500 ms held, less the 660 ms delay, leaves 840 ms, about 21 repeats at 40 ms apart; expecting
  // at least 3 leaves a wide margin.
  int downs = 0;
  std::vector<std::string> events;
  while (true) {
    const std::vector<std::string> next = nextEvents(1);
    // ASSERT stops the loop if the events run out before a key up.
    ASSERT_EQ(next.size(), 1u) << "no key up after " << downs << " key downs";
    if (next[0] == "keyUp 105") break;
    EXPECT_EQ(next[0], "keyDown 105");
    ++downs;
  }
  // Xvfb repeats after 660 ms, 25 times a second.
  EXPECT_GE(downs, 3);
}

TEST_F(X11Input, OtherKeysGiveTheirCodesOrZero) {
  // Six keys, each down and up, make 12 events; Print is expected to give code 0.
  xdotool({"key", "Escape", "Left", "F1", "a", "Return", "Print"});
  EXPECT_EQ(nextEvents(12),
            (std::vector<std::string>{"keyDown 27", "keyUp 27", "keyDown 259", "keyUp 259", "keyDown 265", "keyUp 265",
                                      "keyDown 97", "keyUp 97", "keyDown 13", "keyUp 13", "keyDown 0", "keyUp 0"}));
}

TEST_F(X11Input, CodesFollowThePlaceOnTheKeyboardNotTheLayout) {
  // On a French layout the key at the place of US q types "a", and the other way round.
  runOnDisplay(mDisplay, {"setxkbmap", "fr"});
  // Typing the symbols a then q is expected to give 113 then 97.
  xdotool({"key", "a", "q"});
  EXPECT_EQ(nextEvents(4), (std::vector<std::string>{"keyDown 113", "keyUp 113", "keyDown 97", "keyUp 97"}));
}

TEST_F(WindowSystemRedraw, AnUncoveredWindowIsDrawnAgainWithoutAnUpdate) {
  ChildProcess probe({KIT_PROBE_APP, "--log"});
  // Ten updates first, so the window is up and drawing before it is covered.
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(probe.waitForLine("update", 20s));
  coverAndUncover(mDisplay, kWindowLeft + 100, kWindowTop + 100, 200, 200);
  EXPECT_TRUE(probe.waitForLine("redraw", 5s));
  probe.sendSignal(SIGTERM);
  EXPECT_EQ(probe.wait(20s).status, 0);
}

namespace {

// Polls every 50 ms; each query opens its own connection.
bool waitForScreenSaver(const std::string& display, bool active, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (screenSaverActive(display) == active) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

}  // namespace

TEST_F(ScreenSaverKeepAlive, TheRunningAppWakesTheSaverOnItsFirstTickThenWaitsThirtySeconds) {
  // xset s 2 0 turns the saver on after 2 s without activity, with no cycle.
  runOnDisplay(mDisplay, {"xset", "s", "2", "0"});
  ASSERT_TRUE(waitForScreenSaver(mDisplay, true, 6s)) << "the saver never came on";

  ChildProcess probe({KIT_PROBE_APP, "--events"});
  ASSERT_TRUE(probe.waitForLine("ready", 20s));
  // Within 2 s of "ready" the saver must be off.
  EXPECT_TRUE(waitForScreenSaver(mDisplay, false, 2s)) << "the app did not report activity";
  // The next report is 30 s away, so the 2 s saver comes back on meanwhile.
  EXPECT_TRUE(waitForScreenSaver(mDisplay, true, 5s)) << "the app reported activity again too soon";

  probe.sendSignal(SIGTERM);
  // Status 0 means the probe exited normally after SIGTERM.
  EXPECT_EQ(probe.wait(20s).status, 0);
}
