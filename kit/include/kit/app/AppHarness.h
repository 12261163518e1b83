#pragma once
// Drives an application in-process, without the timer loop: for tests that
// step a real application's update and draw on a real window.

#include <memory>

#include "kit/app/AppBasic.h"

namespace kit::app {

struct AppHarnessOptions {
  bool visible = false;  // a hidden window unless asked
};

class AppHarness {
 public:
  using Options = AppHarnessOptions;

  // Takes ownership of `app`. Runs prepareSettings, opens the window (hidden
  // unless asked), makes its context current, runs setup and the default
  // resize. An exception from prepareSettings or setup propagates as it was
  // thrown, after the app and the window are released; a window or context
  // that cannot be made throws kit::Exception.
  AppHarness(AppBasic* app, RendererRef renderer, const char* title = "test", Options options = {});
  // Runs shutdown, destroys the app with its context current, then the window.
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // One timer tick: update, draw, swap (no draw when update asked to quit).
  void frame();
  // Hands pending window-system events to the app's hooks.
  void pollEvents();
  AppBasic& app();
  bool quitRequested() const;
  // Samples per pixel that the window's surface got.
  int getSamples() const;

 private:
  std::unique_ptr<detail::Session> mSession;
};

}  // namespace kit::app
