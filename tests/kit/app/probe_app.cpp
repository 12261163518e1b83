// A small application for the kit's end-to-end tests. It writes what happens
// to standard output, one line per event, and quits or throws where told:
//   --log                 hook names (prepareSettings, setup, resize, update,
//                         draw, shutdown, destructor); a draw with no update
//                         since the last one is logged as "redraw"
//   --events              input events: "keyDown 105", "mouseDrag -3 40", ...
//   --gl-info             the window's OpenGL surface, from setup
//   --quit-in=HOOK[:N]    quit from the N-th call (default 1) of setup,
//                         update, draw or keyDown
//   --throw-in=HOOK       throw from prepareSettings, setup or update
//   --exit-status=S       set the exit status before quitting
//   --run-seconds=T       quit after T seconds, then print frame statistics
//   --size=WxH            window size (default 800x800)
//   --name=NAME           application name, the window's X11 class
//                         (default KitProbe)

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/app/AppBasic.h"

using namespace kit;
using namespace kit::app;

namespace {

// setStatus tells an explicit --exit-status apart from the default 0; quitAfter stays 1 when
// --quit-in has no count.
struct ProbeOptions {
  bool log = false;
  bool events = false;
  bool glInfo = false;
  std::string quitIn;
  int quitAfter = 1;
  std::string throwIn;
  int exitStatus = 0;
  bool setStatus = false;
  double runSeconds = 0.0;
  Vec2i size{800, 800};
  std::string name = "KitProbe";
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// An unknown argument prints a message and exits with status 2 before any app exists; a
// non-numeric count, status or size makes std::stoi or std::stod throw.
ProbeOptions parse(int argc, char* argv[]) {
  ProbeOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--log") {
      options.log = true;
    } else if (arg == "--events") {
      options.events = true;
    } else if (arg == "--gl-info") {
      options.glInfo = true;
    } else if (startsWith(arg, "--quit-in=")) {
      // 10 is the length of "--quit-in="; "update:3" gives quitIn "update" and quitAfter 3, and
      // without a colon quitAfter stays 1.
      options.quitIn = arg.substr(10);
      const auto colon = options.quitIn.find(':');
      if (colon != std::string::npos) {
        options.quitAfter = std::stoi(options.quitIn.substr(colon + 1));
        options.quitIn.resize(colon);
      }
    } else if (startsWith(arg, "--throw-in=")) {
      options.throwIn = arg.substr(11);
    } else if (startsWith(arg, "--exit-status=")) {
      options.exitStatus = std::stoi(arg.substr(14));
      options.setStatus = true;
    } else if (startsWith(arg, "--run-seconds=")) {
      options.runSeconds = std::stod(arg.substr(14));
    } else if (startsWith(arg, "--size=")) {
      const std::string size = arg.substr(7);
      const auto x = size.find('x');
      // "--size=320x200" splits at the 'x' into 320 and 200.
      options.size = Vec2i(std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1)));
    } else if (startsWith(arg, "--name=")) {
      options.name = arg.substr(7);
    } else {
      std::cerr << "probe_app: unknown argument " << arg << "\n";
      std::exit(2);
    }
  }
  return options;
}

class ProbeApp : public AppBasic {
 public:
  explicit ProbeApp(ProbeOptions options) : mOptions(std::move(options)) {}
  ~ProbeApp() override { hook("destructor"); }

  void prepareSettings(Settings* settings) override {
    hook("prepareSettings");
    settings->setWindowSize(mOptions.size.x, mOptions.size.y);
    settings->setFrameRate(60.0f);
    settings->setResizable(false);
    settings->setBorderless(true);
  }

  void setup() override {
    hook("setup");
    if (mOptions.glInfo) printGlInfo();
    // The run-seconds clock restarts after setup, so the time spent printing GL info is not
    // counted.
    mStart = Clock::now();
  }

  void resize() override {
    hook("resize");
    AppBasic::resize();
  }

  void update() override {
    hook("update");
    // Lets draw tell a draw that follows an update from one the window system asked for between
    // ticks.
    mUpdatedSinceDraw = true;
    const auto now = Clock::now();
    // The first update has no previous time, so intervals are measured from the second update on;
    // the 1e9 start lets the first interval become the minimum.
    if (mFrames > 0) {
      const double interval = std::chrono::duration<double>(now - mLastUpdate).count();
      mMinInterval = std::min(mMinInterval, interval);
      mMaxInterval = std::max(mMaxInterval, interval);
    }
    mLastUpdate = now;
    ++mFrames;
    // Printed once, on the first update, for the launch tests to wait on.
    if (mOptions.events && mFrames == 1) line("ready");
    // Quits in the first update at or after the requested time, printing statistics first.
    if (mOptions.runSeconds > 0.0 && std::chrono::duration<double>(now - mStart).count() >= mOptions.runSeconds) {
      printFrameStatistics(now);
      quit();
    }
  }

  void draw() override {
    // The "redraw" name does not match --quit-in=draw, so that option counts only draws that
    // follow an update.
    hook(mUpdatedSinceDraw ? "draw" : "redraw");
    mUpdatedSinceDraw = false;
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void shutdown() override { hook("shutdown"); }

  void keyDown(KeyEvent event) override {
    if (mOptions.events) line("keyDown " + std::to_string(event.getCode()));
    // Logged as a hook after the event line, so --quit-in=keyDown counts key presses.
    hook("keyDown");
  }
  void keyUp(KeyEvent event) override {
    if (mOptions.events) line("keyUp " + std::to_string(event.getCode()));
  }
  void mouseDown(MouseEvent event) override { mouse("mouseDown", event); }
  void mouseUp(MouseEvent event) override { mouse("mouseUp", event); }
  void mouseMove(MouseEvent event) override { mouse("mouseMove", event); }
  void mouseDrag(MouseEvent event) override { mouse("mouseDrag", event); }
  void mouseWheel(MouseEvent event) override {
    if (mOptions.events) line("mouseWheel " + std::to_string(event.getWheelIncrement()));
  }

 private:
  using Clock = std::chrono::steady_clock;

  // std::endl flushes, so a parent process reading lines sees each one as soon as it happens.
  void line(const std::string& text) { console() << text << std::endl; }

  // Logs first, then throws, then quits, so the failing hook's name is always in the log and "quit
  // returned" follows the quitting hook.
  void hook(const std::string& name) {
    if (mOptions.log) line(name);
    if (name == mOptions.throwIn) throw std::runtime_error("probe failure in " + name);
    // Only matching hooks advance the count, and the equality test makes the quit happen once, at
    // the N-th call.
    if (name == mOptions.quitIn && ++mQuitCalls == mOptions.quitAfter) {
      // The status is set before quit, so the quit path ends with it.
      if (mOptions.setStatus) setExitStatus(mOptions.exitStatus);
      quit();
      if (mOptions.log) line("quit returned");
    }
  }

  void mouse(const char* name, const MouseEvent& event) {
    if (!mOptions.events) return;
    std::string buttons;
    if (event.isLeft()) buttons += 'L';
    if (event.isRight()) buttons += 'R';
    if (event.isMiddle()) buttons += 'M';
    // Any button beyond left, right and middle shows as 'O'; "-" stands for no buttons held.
    if (event.getButtons() & MouseEvent::OTHER) buttons += 'O';
    line(std::string(name) + " " + std::to_string(event.getX()) + " " + std::to_string(event.getY()) + " " +
         (buttons.empty() ? "-" : buttons));
  }

  void printGlInfo() {
    GLint samples = 0, depthBits = 0, doubleBuffer = 0, profile = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffer);
    // The profile mask exists only from OpenGL 3.2; below that the context is reported as
    // compatibility.
    if (epoxy_gl_version() >= 32) glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    line("samples " + std::to_string(samples));
    line("depth " + std::to_string(depthBits));
    line("doublebuffer " + std::to_string(doubleBuffer));
    // std::to_string of the bool prints 1 or 0.
    line("compatibility " +
         std::to_string((profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0 || epoxy_gl_version() < 32));
    line("version " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    line("renderer " + std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
  }

  void printFrameStatistics(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - mStart).count();
    // fps is frames divided by the seconds since setup; the intervals are printed in milliseconds.
    line("frames " + std::to_string(mFrames) + " seconds " + std::to_string(seconds) + " fps " +
         std::to_string(mFrames / seconds) + " min_ms " + std::to_string(mMinInterval * 1e3) + " max_ms " +
         std::to_string(mMaxInterval * 1e3));
  }

  ProbeOptions mOptions;
  int mQuitCalls = 0;
  bool mUpdatedSinceDraw = false;
  int mFrames = 0;
  Clock::time_point mStart = Clock::now();
  Clock::time_point mLastUpdate;
  double mMinInterval = 1e9;
  double mMaxInterval = 0.0;
};

}  // namespace

int main(int argc, char* argv[]) {
  AppBasic::prepareLaunch();
  const ProbeOptions options = parse(argc, argv);
  AppBasic* app = new ProbeApp(options);
  // Asks for 16 samples; the display may give fewer.
  RendererRef renderer(new RendererGl(RendererGl::AA_MSAA_16));
  AppBasic::executeLaunch(app, renderer, options.name.c_str(), argc, argv);
  AppBasic::cleanupLaunch();
  return 0;
}
