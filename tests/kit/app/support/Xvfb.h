#pragma once
// X displays for tests: a private Xvfb for tests that drive input or change
// server settings, and the shared display for the others.

#include <sys/types.h>

#include <string>

namespace kit::test {

// An Xvfb of its own (1280x1024, -noreset) on a display number it picks
// itself; stopped by its process id when destroyed.
class PrivateXvfb {
 public:
  PrivateXvfb();
  ~PrivateXvfb();
  PrivateXvfb(const PrivateXvfb&) = delete;
  PrivateXvfb& operator=(const PrivateXvfb&) = delete;

  const std::string& display() const { return mDisplay; }

 private:
  pid_t mPid = -1;
  std::string mDisplay;
};

// Makes sure $DISPLAY names a usable display, starting a private Xvfb for the
// rest of the process when it does not.
void ensureDisplay();

}  // namespace kit::test
