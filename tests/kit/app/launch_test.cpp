// The probe application run as its own process: the order of hooks, the quit
// path and exit status, start-up failures, stop signals, the window's close
// request and the window's attributes as X tools see them.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <regex>

#include "Process.h"
#include "Session.h"
#include "X11Tools.h"

using namespace kit::test;
using namespace std::chrono_literals;

namespace {

// Empty when DISPLAY is unset; the X tools are run against this display.
std::string display() {
  const char* name = std::getenv("DISPLAY");
  return name != nullptr ? name : "";
}

// A window class no other test on the shared display uses.
std::string uniqueName() {
  // The process id keeps test processes sharing the display apart, and the atomic counter keeps
  // repeated calls within one process apart.
  static std::atomic<int> counter{0};
  return "KitLaunch" + std::to_string(getpid()) + "x" + std::to_string(counter++);
}

// Puts KIT_PROBE_APP in front as the program to run, so callers pass only the probe's options.
std::vector<std::string> probe(std::vector<std::string> args) {
  args.insert(args.begin(), KIT_PROBE_APP);
  return args;
}

class Launch : public ::testing::Test {};

// name becomes the test-name suffix through the generator lambda; hooks is the expected log with
// redraws removed; status is the expected exit status.
struct OrderCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> hooks;
  int status;
};

class HookOrder : public Launch, public ::testing::WithParamInterface<OrderCase> {};

}  // namespace

// The process must exit rather than die by a signal, with the given status, the given hooks and
// nothing on standard error.
TEST_P(HookOrder, HooksRunInOrderAndTheQuitPathEndsWithTheStatus) {
  std::vector<std::string> args = GetParam().args;
  args.push_back("--log");
  const ProcessResult result = runProcess(probe(args));
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.status, GetParam().status);
  // Redraws that the window system asks for may come between ticks, never
  // before the first update.
  std::vector<std::string> hooks = splitLines(result.out);
  const auto firstUpdate = std::find(hooks.begin(), hooks.end(), "update");
  // If there is no update, firstUpdate is the end and the whole log is searched, so any redraw at
  // all fails the test.
  EXPECT_EQ(std::find(hooks.begin(), firstUpdate, "redraw"), firstUpdate);
  // Redraws are removed only after the check above, because how many the window system asks for
  // varies from run to run.
  hooks.erase(std::remove(hooks.begin(), hooks.end(), "redraw"), hooks.end());
  EXPECT_EQ(hooks, GetParam().hooks);
  EXPECT_EQ(result.err, "");
}

// "quit returned" right after the hook that called quit shows that quit returns to its caller;
// quitting from setup still runs resize and then shutdown, with no update or draw in between.
INSTANTIATE_TEST_SUITE_P(Quit, HookOrder,
                         ::testing::Values(OrderCase{"fromSetup",
                                                     {"--quit-in=setup"},
                                                     {"prepareSettings", "setup", "quit returned", "resize", "shutdown",
                                                      "destructor"},
                                                     0},
                                           OrderCase{"fromThirdUpdate",
                                                     {"--quit-in=update:3"},
                                                     {"prepareSettings", "setup", "resize", "update", "draw", "update",
                                                      "draw", "update", "quit returned", "shutdown", "destructor"},
                                                     0},
                                           OrderCase{"fromSecondDraw",
                                                     {"--quit-in=draw:2"},
                                                     {"prepareSettings", "setup", "resize", "update", "draw", "update",
                                                      "draw", "quit returned", "shutdown", "destructor"},
                                                     0},
                                           OrderCase{"withExitStatus",
                                                     {"--quit-in=update:1", "--exit-status=3"},
                                                     {"prepareSettings", "setup", "resize", "update", "quit returned",
                                                      "shutdown", "destructor"},
                                                     3}),
                         [](const ::testing::TestParamInfo<OrderCase>& param) { return param.param.name; });

namespace {

// hooks is the expected standard output with Mesa's notes removed; for every cause it ends with
// the destructor and has no shutdown.
struct FailureCase {
  const char* name;
  std::vector<std::string> args;
  EnvChanges env;
  std::string stderrLine;  // a regular expression for the one line
  std::vector<std::string> hooks;
};

class StartupFailure : public Launch, public ::testing::WithParamInterface<FailureCase> {};

// Mesa's own notes on its override variables ("Warning: extension ... cannot
// be disabled", "Mesa ... implementation error" with "Please report at ...")
// come on the same streams; they are not the kit's.
std::string withoutMesaNotes(const std::string& text) {
  std::string kept;
  for (const std::string& line : splitLines(text)) {
    if (line.rfind("Warning: extension ", 0) == 0 || line.rfind("Mesa ", 0) == 0 ||
        line.rfind("Please report at ", 0) == 0) {
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

// A version below the one the shaders need, in Mesa's override form; the
// GLSL override takes effect only beside a GL one.
EnvChanges olderGlsl() {
  // One step of ten below the requirement, in the same hundred-based form that requiredGlslPattern
  // splits into major and minor.
  return {{"MESA_GL_VERSION_OVERRIDE", "3.0"},
          {"MESA_GLSL_VERSION_OVERRIDE", std::to_string(kit::app::detail::kRequiredGlslVersion - 10)}};
}

std::string requiredGlslPattern() {
  const int version = kit::app::detail::kRequiredGlslVersion;
  // Builds a regex for the dotted version with an escaped dot and a two-digit minor: 130 gives
  // "1\.30" and 105 gives "1\.05".
  return std::to_string(version / 100) + "\\." + (version % 100 < 10 ? "0" : "") + std::to_string(version % 100);
}

}  // namespace

// Start-up failures must exit with status 1 and exactly one kit line on standard error; standard
// output is filtered too, because Mesa's notes may land there.
TEST_P(StartupFailure, PrintsOneLineOnStandardErrorAndExitsWithOne) {
  std::vector<std::string> args = GetParam().args;
  args.push_back("--log");
  const ProcessResult result = runProcess(probe(args), GetParam().env);
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.status, 1);
  const std::string err = withoutMesaNotes(result.err);
  // regex_match must cover the whole text, so a second kit line on standard error fails the match.
  EXPECT_TRUE(std::regex_match(err, std::regex(GetParam().stderrLine + "\n"))) << result.err;
  EXPECT_EQ(splitLines(withoutMesaNotes(result.out)), GetParam().hooks);
}

// Display and OpenGL checks fail after prepareSettings and before setup, so only prepareSettings
// and the destructor are logged; a nullopt value removes the variable.
INSTANTIATE_TEST_SUITE_P(
    Causes, StartupFailure,
    ::testing::Values(
        FailureCase{"exceptionInPrepareSettings",
                    {"--throw-in=prepareSettings"},
                    {},
                    "KitProbe: could not start: prepareSettings: probe failure in prepareSettings",
                    {"prepareSettings", "destructor"}},
        FailureCase{"exceptionInSetup",
                    {"--throw-in=setup"},
                    {},
                    "KitProbe: could not start: setup: probe failure in setup",
                    {"prepareSettings", "setup", "destructor"}},
        FailureCase{"noDisplayVariable",
                    {},
                    {{"DISPLAY", std::nullopt}},
                    "KitProbe: could not start: display: no X display \\(X11: [^\n]*DISPLAY[^\n]*\\)",
                    {"prepareSettings", "destructor"}},
        FailureCase{"displayNotThere",
                    {},
                    {{"DISPLAY", ":1999"}},
                    "KitProbe: could not start: display: no X display \\(X11: [^\n]*:1999[^\n]*\\)",
                    {"prepareSettings", "destructor"}},
        FailureCase{"noGlsl",
                    {},
                    {{"MESA_GL_VERSION_OVERRIDE", "1.5"}},
                    "KitProbe: could not start: OpenGL: needs an OpenGL 2.0 or later compatibility context, got 1.5 "
                    "[^\n]*",
                    {"prepareSettings", "destructor"}},
        // libepoxy used to abort at the first frame buffer.
        FailureCase{"noFrameBufferObjects",
                    {},
                    {{"MESA_EXTENSION_OVERRIDE", "-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object"}},
                    "KitProbe: could not start: OpenGL: needs frame-buffer objects \\(GL_ARB_framebuffer_object\\)"
                    "[^\n]*, which OpenGL 2\\.1 on [^\n]* lacks",
                    {"prepareSettings", "destructor"}},
        FailureCase{"noFloatTextures",
                    {},
                    {{"MESA_EXTENSION_OVERRIDE", "-GL_ARB_texture_float"}},
                    "KitProbe: could not start: OpenGL: needs floating-point textures \\(GL_ARB_texture_float\\)"
                    "[^\n]*, which OpenGL 2\\.1 on [^\n]* lacks",
                    {"prepareSettings", "destructor"}},
        FailureCase{"olderGlsl",
                    {},
                    olderGlsl(),
                    "KitProbe: could not start: OpenGL: needs GLSL " + requiredGlslPattern() +
                        " \\(it has [^)]*\\), which OpenGL 3\\.0 on [^\n]* lacks",
                    {"prepareSettings", "destructor"}}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// Before OpenGL 3.0 either frame-buffer extension will do: epoxy reaches the
// same entry points through GL_EXT_framebuffer_object. Such a driver still
// lacks the shaders' GLSL version, and only that is named.
TEST_F(Launch, OpenGl21WithTheExtensionFrameBuffersLacksOnlyTheGlslVersion) {
  const ProcessResult result =
      runProcess(probe({"--log", "--quit-in=update:1"}), {{"MESA_EXTENSION_OVERRIDE", "-GL_ARB_framebuffer_object"}});
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(std::regex_match(withoutMesaNotes(result.err),
                               std::regex("KitProbe: could not start: OpenGL: needs GLSL " + requiredGlslPattern() +
                                          " \\(it has [^)]*\\), which OpenGL 2\\.1 on [^\n]* lacks\n")))
      << result.err;
}

// A throw after start-up is reported with "stopped:" instead of "could not start:", still with
// status 1.
TEST_F(Launch, AnExceptionFromAHookAfterStartUpStopsWithOneLineAndStatusOne) {
  const ProcessResult result = runProcess(probe({"--throw-in=update"}));
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "KitProbe: stopped: probe failure in update\n");
}

namespace {

class StopRequest : public Launch, public ::testing::WithParamInterface<const char*> {};

}  // namespace

// SIGINT, SIGTERM and the window manager's close request all take the quit path.
TEST_P(StopRequest, EndsThroughShutdownAndTheDestructorWithStatusZero) {
  // The parameter names the way to stop: one of the two signals, or any other value for the window
  // manager's close request.
  const std::string how = GetParam();
  const std::string name = uniqueName();
  ChildProcess child(probe({"--log", "--name=" + name}));
  // Waiting for the first draw ensures the window exists and the loop is running before the stop
  // is sent; 20 seconds bounds a hung start.
  ASSERT_TRUE(child.waitForLine("draw", 20s)) << "the probe did not start";
  if (how == "SIGINT") {
    child.sendSignal(SIGINT);
  } else if (how == "SIGTERM") {
    child.sendSignal(SIGTERM);
  } else {
    // The unique class finds this probe's window even when other windows share the display.
    const unsigned long window = findWindowByClass(display(), name);
    ASSERT_NE(window, 0ul);
    requestClose(display(), window);
  }
  const ProcessResult result = child.wait(20s);
  ASSERT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.status, 0);
  const std::vector<std::string> lines = splitLines(result.out);
  // Only the last two lines are checked, because the number of frames before the stop varies.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "shutdown");
  EXPECT_EQ(lines.back(), "destructor");
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Ways, StopRequest, ::testing::Values("SIGINT", "SIGTERM", "closeRequest"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return param.param; });

TEST_F(Launch, TheWindowIsBorderlessFixedCentredUntitledAndFoundByItsClass) {
  const std::string name = uniqueName();
  // --events without --log prints "ready" on the first update, which waits for the loop to be
  // running before xwininfo and xprop are used.
  ChildProcess child(probe({"--events", "--name=" + name}));
  ASSERT_TRUE(child.waitForLine("ready", 20s));
  const unsigned long window = findWindowByClass(display(), name);
  ASSERT_NE(window, 0ul);
  const std::string id = std::to_string(window);

  const std::string info = runOnDisplay(display(), {"xwininfo", "-id", id});
  const std::string root = runOnDisplay(display(), {"xwininfo", "-root"});
  // Returns -1 when the label is missing, so a missing field fails the size and position checks.
  auto field = [](const std::string& text, const std::string& label) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(label + ":\\s+(-?\\d+)"))) return -1;
    return std::stoi(match[1]);
  };
  EXPECT_EQ(field(info, "Width"), 800);
  EXPECT_EQ(field(info, "Height"), 800);
  // Centred means the integer half of the root's spare width on each side.
  EXPECT_EQ(field(info, "Absolute upper-left X"), (field(root, "Width") - 800) / 2);
  EXPECT_EQ(field(info, "Absolute upper-left Y"), (field(root, "Height") - 800) / 2);
  EXPECT_NE(info.find("Map State: IsViewable"), std::string::npos);

  const std::string properties = runOnDisplay(display(), {"xprop", "-id", id});
  EXPECT_NE(properties.find("WM_CLASS(STRING) = \"" + name + "\", \"" + name + "\""), std::string::npos) << properties;
  // Motif hints: decorations given (flag 2) and none asked for.
  EXPECT_NE(properties.find("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0"), std::string::npos) << properties;
  // Equal minimum and maximum sizes are how X shows a window that cannot be resized.
  EXPECT_NE(properties.find("program specified minimum size: 800 by 800"), std::string::npos) << properties;
  EXPECT_NE(properties.find("program specified maximum size: 800 by 800"), std::string::npos) << properties;
  // The name is never a title.
  EXPECT_TRUE(std::regex_search(properties, std::regex("\nWM_NAME\\([A-Z0-9_]+\\) = \n"))) << properties;
  EXPECT_TRUE(std::regex_search(properties, std::regex("\n_NET_WM_NAME\\([A-Z0-9_]+\\) = \n"))) << properties;

  child.sendSignal(SIGTERM);
  // SIGTERM takes the quit path, so the probe exits with status 0.
  EXPECT_EQ(child.wait(20s).status, 0);
}
