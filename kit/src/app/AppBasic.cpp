/*
 * Holds the application's checked settings and its default behaviour: a pixel-space projection on
 * resize, a quit flag, console output and lookup of resources beside the executable.
 */
#include "kit/app/AppBasic.h"

#include <epoxy/gl.h>

#include <cmath>
#include <iostream>

#include "Resources.h"
#include "kit/Exception.h"

namespace kit::app {

// Indexed by anti-aliasing level: level 3 asks for 6 samples, level 6 asks for 32.
const int RendererGl::sAntiAliasingSamples[7] = {0, 2, 4, 6, 8, 16, 32};

RendererGl::RendererGl(int antiAliasingLevel) : mAntiAliasingLevel(antiAliasingLevel) {
  if (antiAliasingLevel < AA_NONE || antiAliasingLevel > AA_MSAA_32) {
    throw Exception("anti-aliasing level " + std::to_string(antiAliasingLevel) + " is not between 0 and 6");
  }
}

void AppBasic::Settings::setWindowSize(int width, int height) { mWindowSize = Vec2i(width, height); }

void AppBasic::Settings::setFrameRate(float framesPerSecond) {
  // Written as !(x > 0) so that NaN fails too; the isfinite test refuses infinity, which would
  // make the frame interval zero.
  if (!(framesPerSecond > 0.0f) || !std::isfinite(framesPerSecond)) {
    throw Exception("the frame rate must be a positive number of frames per second");
  }
  mFrameRate = framesPerSecond;
}

AppBasic::AppBasic() = default;
AppBasic::~AppBasic() = default;

void AppBasic::resize() {
  const Vec2i size = getWindowSize();
  glViewport(0, 0, size.x, size.y);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom is size.y and top is 0, so (0, 0) is the upper-left pixel and y grows downward, in
  // window pixels.
  glOrtho(0.0, size.x, size.y, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void AppBasic::quit() { mQuitRequested = true; }

std::ostream& AppBasic::console() { return std::cout; }

// Names are resolved only inside the resources folder and never against the working directory.
DataSourceRef AppBasic::loadResource(const std::string& name) {
  return detail::findResource(detail::resourceFolder(), name);
}

}  // namespace kit::app
