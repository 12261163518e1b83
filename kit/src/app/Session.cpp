/*
 * Runs one application in a GLFW window. The constructor performs prepareSettings, opens the
 * window and checks the context, then calls setup and resize; each step runs through startupStep,
 * which tears everything down and throws StartupError with the cause nested. run waits on events
 * until the frame clock is due and then ticks (update, draw, swap). GLFW callbacks find the
 * session through the window's user pointer and turn input into kit events; the first exception an
 * application hook throws is kept and rethrown after polling. close hides the window, runs
 * shutdown at most once, and destroys the application with its context current before the window
 * and GLFW go.
 */
#include "Session.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>
#include <utility>
#include <vector>

#include "FrameClock.h"
#include "KeyTable.h"
#include "StopSignals.h"

namespace kit::app::detail {

namespace {

// The most recent message from the GLFW error callback; it is cleared before glfwInit and appended
// to window-system failure messages.
std::string gLastGlfwError;
// GLFW is process-wide: a second session would tear down the first one's window.
bool gSessionOpen = false;

// A null description is stored as empty, so withGlfwError then adds nothing.
void recordGlfwError(int, const char* description) { gLastGlfwError = description != nullptr ? description : ""; }

std::string withGlfwError(const std::string& what) {
  return gLastGlfwError.empty() ? what : what + " (" + gLastGlfwError + ")";
}

// The user pointer is set right after the window is created and before any callback is installed.
Session& sessionOf(GLFWwindow* window) { return *static_cast<Session*>(glfwGetWindowUserPointer(window)); }

// 120 -> "1.20", 21 -> "2.1": epoxy's numbers for GLSL and OpenGL versions.
std::string glslVersionText(int version) {
  // The tens are zero-padded: 105 gives "1.05" and 120 gives "1.20".
  return std::to_string(version / 100) + "." + (version % 100 < 10 ? "0" : "") + std::to_string(version % 100);
}
std::string glVersionText(int version) { return std::to_string(version / 10) + "." + std::to_string(version % 10); }

std::string rendererName() {
  // glGetString returns a GLubyte pointer, and null on error.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer != nullptr ? renderer : "an unknown renderer";
}

// What the kit's frame buffers and the shaders need beyond OpenGL 2.0 that
// the context lacks; both extensions are core from OpenGL 3.0 on.
std::vector<std::string> missingFeatures(int glVersion) {
  std::vector<std::string> missing;
  // Either extension is enough below 3.0; at 3.0 or later neither is needed.
  if (glVersion < 30 && !epoxy_has_gl_extension("GL_ARB_framebuffer_object") &&
      !epoxy_has_gl_extension("GL_EXT_framebuffer_object")) {
    missing.push_back("frame-buffer objects (GL_ARB_framebuffer_object)");
  }
  if (glVersion < 30 && !epoxy_has_gl_extension("GL_ARB_texture_float")) {
    missing.push_back("floating-point textures (GL_ARB_texture_float)");
  }
  const int glslVersion = epoxy_glsl_version();
  if (glslVersion < kRequiredGlslVersion) {
    // Mesa names no version at all for some that it cannot report.
    missing.push_back("GLSL " + glslVersionText(kRequiredGlslVersion) + " (it has " +
                      (glslVersion > 0 ? glslVersionText(glslVersion) : std::string("none")) + ")");
  }
  return missing;
}

}  // namespace

Session::Session(std::unique_ptr<AppBasic> app, const RendererGl& renderer, const std::string& name,
                 std::vector<std::string> args, Options options)
    : mApp(std::move(app)) {
  // The arguments and the title are in place before prepareSettings, so the application can read
  // them or change them.
  mApp->mArgs = std::move(args);
  mApp->mSettings.setTitle(name);
  startupStep("prepareSettings", [&] { mApp->prepareSettings(&mApp->mSettings); });
  // openWindow wraps its own steps, so a failure there carries the step's name.
  openWindow(renderer, mApp->mSettings.getTitle(), options.visible);
  startupStep("setup", [&] { mApp->setup(); });
  // Set only after setup returns, so close runs shutdown only for an application whose setup
  // completed.
  mStarted = true;
  startupStep("resize", [&] { mApp->resize(); });
}

Session::~Session() {
  try {
    // close can rethrow an error from shutdown; a destructor must not throw it, so it is dropped
    // here.
    close();
  } catch (...) {
    // Nothing can report from here; the window and context are gone anyway.
  }
}

template <typename Step>
void Session::startupStep(const char* name, Step&& step) {
  try {
    step();
  } catch (...) {
    // false skips shutdown: the application never finished starting.
    close(false);
    // The current exception is nested in a StartupError that names the step, so callers can report
    // both or unwrap the cause.
    std::throw_with_nested(StartupError(name));
  }
}

void Session::openWindow(const RendererGl& renderer, const std::string& name, bool visible) {
  const AppBasic::Settings& settings = mApp->mSettings;
  startupStep("display", [&] {
    // Checked before glfwInit, so a second session leaves the first one's GLFW state untouched.
    if (gSessionOpen) throw Exception("an application window is already open in this process");
    // Installed before glfwInit so that an init failure's reason is recorded.
    glfwSetErrorCallback(recordGlfwError);
    gLastGlfwError.clear();
    if (glfwInit() != GLFW_TRUE) throw Exception(withGlfwError("no X display"));
    // Lets close call glfwTerminate only when init succeeded.
    mGlfwReady = true;
    gSessionOpen = true;
  });
  startupStep("window", [&] {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    // No version asked: the driver gives its newest context with the fixed
    // function pipeline beside GLSL.
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // A preference: where the display offers fewer samples GLFW picks the
    // closest configuration it has.
    glfwWindowHint(GLFW_SAMPLES, renderer.getRequestedSamples());
    glfwWindowHint(GLFW_RESIZABLE, settings.isResizable() ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, settings.isBorderless() ? GLFW_FALSE : GLFW_TRUE);
    // Created hidden; the window is shown after centring and only when asked to be visible.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // The name goes to the X11 class, for window managers and tools; the
    // window has no title.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, name.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, name.c_str());
    const Vec2i size = settings.getWindowSize();
    mWindow = glfwCreateWindow(size.x, size.y, "", nullptr, nullptr);
    if (mWindow == nullptr) throw Exception(withGlfwError("no OpenGL window"));
    // Must precede installCallbacks, since every callback dereferences this pointer.
    glfwSetWindowUserPointer(mWindow, this);
    glfwMakeContextCurrent(mWindow);
    // Needs the context made current on the line before; buffer swaps are tied to vertical refresh
    // where the driver honours it.
    glfwSwapInterval(1);
  });
  startupStep("OpenGL", [&] { requireCompatibilityContext(); });
  // The number of samples actually obtained, which can differ from the number requested.
  glGetIntegerv(GL_SAMPLES, &mSamples);
  int width = 0;
  int height = 0;
  // The window manager can change the requested size, so the application is given the real one.
  glfwGetWindowSize(mWindow, &width, &height);
  mApp->mWindowSize = Vec2i(width, height);
  centreOnPrimaryMonitor();
  installCallbacks();
  if (visible) glfwShowWindow(mWindow);
  double x = 0.0;
  double y = 0.0;
  // Seeds the pointer, so mouse events before the first movement carry a real position.
  glfwGetCursorPos(mWindow, &x, &y);
  mPointer.moveTo(x, y);
}

void Session::requireCompatibilityContext() {
  const int version = epoxy_gl_version();
  bool coreOnly = false;
  // The profile mask exists only from 3.2 on; earlier desktop contexts always have the
  // fixed-function pipeline.
  if (version >= 32) {
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    coreOnly = (profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) == 0;
  }
  // Rejects OpenGL ES, versions below 2.0 and core-only contexts; a 3.3 core context gives "got
  // 3.3 core on ...".
  if (!epoxy_is_desktop_gl() || version < 20 || coreOnly) {
    throw Exception("needs an OpenGL 2.0 or later compatibility context, got " + glVersionText(version) +
                    (coreOnly ? " core" : "") + " on " + rendererName());
  }
  const std::vector<std::string> missing = missingFeatures(version);
  if (!missing.empty()) {
    std::string list;
    // Features are joined with ", " into one sentence.
    for (const std::string& feature : missing) list += (list.empty() ? "" : ", ") + feature;
    throw Exception("needs " + list + ", which OpenGL " + glVersionText(version) + " on " + rendererName() + " lacks");
  }
}

void Session::centreOnPrimaryMonitor() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
  // Without a primary monitor or video mode, the window keeps the position it was given.
  if (mode == nullptr) return;
  int monitorX = 0;
  int monitorY = 0;
  glfwGetMonitorPos(monitor, &monitorX, &monitorY);
  const Vec2i size = mApp->getWindowSize();
  // On a 1920-pixel-wide monitor at x 0, a 640-pixel window goes to x 640; a window wider than the
  // monitor gets a negative offset.
  glfwSetWindowPos(mWindow, monitorX + (mode->width - size.x) / 2, monitorY + (mode->height - size.y) / 2);
}

void Session::installCallbacks() {
  // Captureless lambdas convert to the C function pointers GLFW wants; the scancode and the
  // modifiers are dropped.
  glfwSetKeyCallback(mWindow,
                     [](GLFWwindow* window, int key, int, int action, int) { sessionOf(window).onKey(key, action); });
  glfwSetMouseButtonCallback(mWindow, [](GLFWwindow* window, int button, int action, int) {
    sessionOf(window).onMouseButton(button, action);
  });
  glfwSetCursorPosCallback(mWindow,
                           [](GLFWwindow* window, double x, double y) { sessionOf(window).onCursorPos(x, y); });
  // Only the vertical scroll offset is passed on.
  glfwSetScrollCallback(mWindow, [](GLFWwindow* window, double, double y) { sessionOf(window).onScroll(y); });
  glfwSetWindowRefreshCallback(mWindow, [](GLFWwindow* window) { sessionOf(window).onRefresh(); });
  glfwSetWindowCloseCallback(mWindow, [](GLFWwindow* window) { sessionOf(window).onCloseRequest(); });
}

template <typename Hook>
void Session::deliver(Hook&& hook) {
  // After the first error, or once a stop is requested, later events are dropped, so only the
  // first exception is kept.
  if (mPendingError || stopRequested()) return;
  try {
    hook();
  } catch (...) {
    mPendingError = std::current_exception();
  }
}

void Session::rethrowPendingError() {
  // Clearing the pointer before rethrowing means each error is thrown only once.
  if (mPendingError) std::rethrow_exception(std::exchange(mPendingError, nullptr));
}

void Session::onKey(int key, int action) {
  const KeyEvent event(keyCodeForGlfwKey(key));
  if (action == GLFW_RELEASE) {
    deliver([&] { mApp->keyUp(event); });
  } else {  // GLFW_PRESS or GLFW_REPEAT
    deliver([&] { mApp->keyDown(event); });
  }
}

void Session::onMouseButton(int button, int action) {
  // The event carries only this button's bit, not the whole set of held buttons.
  const MouseEvent event(mPointer.pos(), PointerState::buttonBit(button));
  if (action == GLFW_PRESS) {
    // The held set is updated before the hook runs, so a motion right after a press counts as a
    // drag.
    mPointer.press(button);
    deliver([&] { mApp->mouseDown(event); });
  } else {
    mPointer.release(button);
    deliver([&] { mApp->mouseUp(event); });
  }
}

void Session::onCursorPos(double x, double y) {
  mPointer.moveTo(x, y);
  // With any button held the motion is a drag, and it carries every held button.
  const MouseEvent event(mPointer.pos(), mPointer.heldButtons());
  if (mPointer.anyHeld()) {
    deliver([&] { mApp->mouseDrag(event); });
  } else {
    deliver([&] { mApp->mouseMove(event); });
  }
}

void Session::onScroll(double yOffset) {
  const MouseEvent event(mPointer.pos(), mPointer.heldButtons(), static_cast<float>(yOffset));
  deliver([&] { mApp->mouseWheel(event); });
}

void Session::onRefresh() {
  // Before the first tick nothing has been updated, so nothing is drawn.
  if (!mTicked) return;
  deliver([&] {
    // A redraw on expose draws again without calling update.
    mApp->draw();
    glfwSwapBuffers(mWindow);
  });
}

void Session::onCloseRequest() { mCloseRequested = true; }

bool Session::stopRequested() const {
  // Quit from the application, a window-close request or a stop signal all end the loop the same
  // way.
  return (mApp && mApp->mQuitRequested) || mCloseRequested || stopSignalReceived();
}

void Session::pollEvents() {
  glfwPollEvents();
  // Errors caught in callbacks during polling surface here, on the caller's stack.
  rethrowPendingError();
}

void Session::tick() {
  // Set first, so refresh events may draw from now on.
  mTicked = true;
  mApp->update();
  // A quit requested in update skips that frame's draw.
  if (stopRequested()) return;
  mApp->draw();
  glfwSwapBuffers(mWindow);
}

void Session::run() {
  // 60 frames per second gives an interval of about 0.0167 s; setFrameRate allows only positive
  // finite rates, so the division is defined.
  FrameClock clock(1.0 / mApp->mSettings.getFrameRate(), glfwGetTime());
  while (!stopRequested()) {
    const double wait = clock.secondsUntilDue(glfwGetTime());
    // Waiting in the event loop: input is delivered while the frame waits.
    if (wait > 0.0) {
      // Events wake the wait early, so input is handled while the frame waits.
      glfwWaitEventsTimeout(wait);
    } else {
      glfwPollEvents();
    }
    rethrowPendingError();
    // An early wake-up leaves the frame not yet due, and the loop waits again.
    if (stopRequested() || !clock.isDue(glfwGetTime())) continue;
    mKeepAlive.onTick(glfwGetTime());
    tick();
    // Called with the tick's end time, so a late frame moves the next due time forward instead of
    // piling up ticks.
    clock.ticked(glfwGetTime());
  }
}

void Session::close(bool runShutdown) {
  // Hidden first, so the window vanishes while shutdown runs.
  if (mWindow != nullptr) glfwHideWindow(mWindow);
  std::exception_ptr shutdownError;
  if (mApp && mStarted && runShutdown) {
    mStarted = false;
    try {
      mApp->shutdown();
    } catch (...) {
      // Kept so the teardown still completes; it is rethrown once everything is released.
      shutdownError = std::current_exception();
    }
  }
  // The application's GPU objects are released in its destructor, which
  // needs its context.
  if (mWindow != nullptr) glfwMakeContextCurrent(mWindow);
  mApp.reset();
  if (mWindow != nullptr) {
    // The context is released before its window is destroyed.
    glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(mWindow);
    mWindow = nullptr;
  }
  if (mGlfwReady) {
    glfwTerminate();
    mGlfwReady = false;
    // Cleared only once GLFW is terminated, so a new session can start cleanly.
    gSessionOpen = false;
  }
  if (shutdownError) std::rethrow_exception(shutdownError);
}

}  // namespace kit::app::detail
