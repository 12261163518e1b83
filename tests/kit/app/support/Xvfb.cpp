/*
 * PrivateXvfb forks an Xvfb that picks its own display number and reports it through a pipe; the
 * constructor blocks until the number arrives or throws, and the destructor sends SIGTERM and
 * reaps the server. ensureDisplay keeps the current DISPLAY when an Xlib connection to it opens,
 * and otherwise starts a PrivateXvfb held in a function-static pointer and points DISPLAY at it.
 */
#include "Xvfb.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace kit::test {

PrivateXvfb::PrivateXvfb() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  mPid = fork();
  if (mPid < 0) throw std::runtime_error("fork failed");
  if (mPid == 0) {
    // -displayfd: Xvfb picks a free display and writes its number once ready.
    const int writeFd = dup(fds[1]);
    const std::string fd = std::to_string(writeFd);
    // Xvfb's own output is thrown away.
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd pfd{fds[0], POLLIN, 0};
  // Reads one byte at a time until a newline, end of file or 10 s without data; for example "99\n"
  // gives the display ":99".
  while (poll(&pfd, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  // With no number, the half-started child is killed and reaped here, since no destructor runs for
  // a constructor that throws.
  if (number.empty()) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
    throw std::runtime_error("could not start Xvfb");
  }
  mDisplay = ":" + number;
}

PrivateXvfb::~PrivateXvfb() {
  kill(mPid, SIGTERM);
  waitpid(mPid, nullptr, 0);
}

void ensureDisplay() {
  // Static, so a started server lives until the process exits.
  static std::unique_ptr<PrivateXvfb> ownDisplay;
  // An unset or empty DISPLAY skips the connection attempt and goes straight to a private Xvfb.
  if (const char* name = std::getenv("DISPLAY"); name != nullptr && name[0] != '\0') {
    if (Display* display = XOpenDisplay(name)) {
      XCloseDisplay(display);
      return;
    }
  }
  ownDisplay = std::make_unique<PrivateXvfb>();
  setenv("DISPLAY", ownDisplay->display().c_str(), 1);
}

}  // namespace kit::test
