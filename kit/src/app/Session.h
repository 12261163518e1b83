#pragma once
// One run of an application: its window and OpenGL context, the delivery of
// window-system events to its hooks, the timer loop and the way out. Used by
// executeLaunch and by AppHarness. One session at a time per process.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "PointerState.h"
#include "ScreenSaverKeepAlive.h"
#include "kit/Exception.h"
#include "kit/app/AppBasic.h"

struct GLFWwindow;

namespace kit::app::detail {

// The GLSL version that the application's shaders declare (130 for 1.30): it
// must match their #version line and is raised together with it. Start-up
// refuses a driver without it, as it refuses one without frame-buffer objects
// or floating-point textures.
constexpr int kRequiredGlslVersion = 130;

// Start-up could not complete. The message names the step ("setup",
// "display", ...); the cause is nested (std::rethrow_if_nested).
class StartupError : public Exception {
 public:
  using Exception::Exception;
};

class Session {
 public:
  struct Options {
    bool visible = true;
  };

  // prepareSettings, the window, its context, setup, then the default resize.
  // On failure releases what it made and throws StartupError.
  Session(std::unique_ptr<AppBasic> app, const RendererGl& renderer, const std::string& name,
          std::vector<std::string> args, Options options);
  // Closes as close(), swallowing errors.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Timer ticks and events until a quit: the application's, a close request
  // from the window system, or SIGINT/SIGTERM. Rethrows an exception that a
  // hook threw.
  void run();
  // update, then draw and the swap unless update asked to quit.
  void tick();
  void pollEvents();
  // Hides the window, runs shutdown (unless `runShutdown` is false), destroys
  // the application with its context current, then the window. Idempotent.
  void close(bool runShutdown = true);

  AppBasic& app() { return *mApp; }
  bool stopRequested() const;
  int samples() const { return mSamples; }

 private:
  template <typename Step>
  void startupStep(const char* name, Step&& step);
  void openWindow(const RendererGl& renderer, const std::string& name, bool visible);
  void requireCompatibilityContext();
  void centreOnPrimaryMonitor();
  void installCallbacks();
  // Runs a hook called from inside GLFW's event processing; an exception is
  // kept and rethrown once GLFW has returned.
  template <typename Hook>
  void deliver(Hook&& hook);
  void rethrowPendingError();

  void onKey(int key, int action);
  void onMouseButton(int button, int action);
  void onCursorPos(double x, double y);
  void onScroll(double yOffset);
  void onRefresh();
  void onCloseRequest();

  std::unique_ptr<AppBasic> mApp;
  GLFWwindow* mWindow = nullptr;
  bool mGlfwReady = false;
  bool mStarted = false;
  bool mTicked = false;
  bool mCloseRequested = false;
  int mSamples = 0;
  PointerState mPointer;
  ScreenSaverKeepAlive mKeepAlive{resetX11ScreenSaver};
  std::exception_ptr mPendingError;
};

}  // namespace kit::app::detail
