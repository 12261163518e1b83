#pragma once
// The application frame: launch, one window with an OpenGL context, a frame
// loop driven by a timer, input hooks and quit. An application derives from
// AppBasic, overrides the hooks it needs and hands itself to executeLaunch.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/Area.h"
#include "kit/Vector.h"
#include "kit/app/Event.h"
#include "kit/image/DataSource.h"

namespace kit::app {

namespace detail {
class Session;
}

// What the window's OpenGL surface asks for: multisampling by level, each
// level indexing sAntiAliasingSamples. Where the display offers fewer samples
// the window starts with what it gets.
class RendererGl {
 public:
  enum AntiAliasing { AA_NONE = 0, AA_MSAA_2, AA_MSAA_4, AA_MSAA_6, AA_MSAA_8, AA_MSAA_16, AA_MSAA_32 };
  static const int sAntiAliasingSamples[7];

  // Throws kit::Exception for a level outside 0..6.
  explicit RendererGl(int antiAliasingLevel = AA_NONE);

  int getAntiAliasingLevel() const { return mAntiAliasingLevel; }
  int getRequestedSamples() const { return sAntiAliasingSamples[mAntiAliasingLevel]; }

 private:
  int mAntiAliasingLevel;
};
using RendererRef = std::shared_ptr<RendererGl>;

class AppBasic {
 public:
  class Settings {
   public:
    void setWindowSize(int width, int height);
    Vec2i getWindowSize() const { return mWindowSize; }
    // Frames per second of the frame timer; throws kit::Exception unless > 0.
    void setFrameRate(float framesPerSecond);
    float getFrameRate() const { return mFrameRate; }
    void setResizable(bool resizable) { mResizable = resizable; }
    bool isResizable() const { return mResizable; }
    void setBorderless(bool borderless) { mBorderless = borderless; }
    bool isBorderless() const { return mBorderless; }
    // The application name. It becomes the window's X11 class, never a title.
    void setTitle(const std::string& title) { mTitle = title; }
    const std::string& getTitle() const { return mTitle; }

   private:
    Vec2i mWindowSize{640, 480};
    float mFrameRate = 60.0f;
    bool mResizable = true;
    bool mBorderless = false;
    std::string mTitle;
  };

  AppBasic();
  AppBasic(const AppBasic&) = delete;
  AppBasic& operator=(const AppBasic&) = delete;

  // Hooks, called on the main thread one at a time. The defaults do nothing,
  // except resize, which sets the viewport and window matrices.
  // The kit destroys the application with its OpenGL context still current.
  virtual ~AppBasic();
  // Once, with the window's context current, before the first update.
  virtual void setup() {}
  // Once per timer tick, then draw, then the buffers are swapped.
  virtual void update() {}
  // After each update, and for redraws the window system asks for.
  virtual void draw() {}
  virtual void mouseDown(MouseEvent) {}
  virtual void mouseUp(MouseEvent) {}
  virtual void mouseMove(MouseEvent) {}
  virtual void mouseDrag(MouseEvent) {}
  // Every press, auto-repeats included.
  virtual void keyDown(KeyEvent) {}
  // Once, before any window exists.
  virtual void prepareSettings(Settings*) {}
  // Once on the way out, after the window has closed, before destruction.
  virtual void shutdown() {}
  virtual void mouseWheel(MouseEvent) {}
  virtual void keyUp(KeyEvent) {}
  // After setup: viewport to the window, orthographic projection with the
  // origin at the upper left, identity modelview.
  virtual void resize();

  // Asks the frame loop to end and returns. No update runs after it; then
  // the window closes, shutdown runs, the application is destroyed with its
  // context current and the process exits with getExitStatus().
  virtual void quit();
  // The process's exit status after the quit path; 0 unless set.
  void setExitStatus(int status) { mExitStatus = status; }
  int getExitStatus() const { return mExitStatus; }

  // Standard output; the kit itself never writes there.
  std::ostream& console();
  // The file `name` in the "resources" folder beside the executable. Throws
  // ResourceLoadExc when there is no such file or when `name` is not a plain
  // file name (empty, ".", "..", or holding a path separator); throws
  // Exception when the executable's folder cannot be found.
  DataSourceRef loadResource(const std::string& name);

  // The window's content size, from setup on.
  Vec2i getWindowSize() const { return mWindowSize; }
  int getWindowWidth() const { return mWindowSize.x; }
  int getWindowHeight() const { return mWindowSize.y; }
  Area getWindowBounds() const { return Area(0, 0, mWindowSize.x, mWindowSize.y); }
  const Settings& getSettings() const { return mSettings; }

  // Prepares the process: malloc tuning and SIGINT/SIGTERM handling (both
  // take the quit path). Call first in main.
  static void prepareLaunch();
  // Takes ownership of `app`, runs it and ends the process: with the exit
  // status after a quit, or with status 1 and one line on standard error when
  // start-up fails. Returns only if the process could not be ended.
  static void executeLaunch(AppBasic* app, RendererRef renderer, const char* title, int argc, char* const argv[]);
  // Undoes prepareLaunch.
  static void cleanupLaunch();

 private:
  friend class detail::Session;

  Settings mSettings;
  // The command line handed to executeLaunch, kept as it came.
  std::vector<std::string> mArgs;
  Vec2i mWindowSize;
  bool mQuitRequested = false;
  int mExitStatus = 0;
};

}  // namespace kit::app
