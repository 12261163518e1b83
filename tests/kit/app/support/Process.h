#pragma once
// Runs a child process with its standard output and error captured.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit::test {

// Environment changes for a child: a value sets the variable, nullopt unsets it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ProcessResult {
  bool exited = false;  // ended by exit(), not by a signal or our timeout
  int status = -1;      // exit status when `exited`
  int signal = 0;       // the signal that ended it, if one did
  bool timedOut = false;
  std::string out;
  std::string err;
};

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const EnvChanges& env = {});
  // Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return mPid; }
  // The next line of standard output, without its newline; nullopt when none
  // comes within `timeout` or the output ended.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // Reads lines until one equals `line`; false on timeout. Lines read on the
  // way are kept in `seen` when given.
  bool waitForLine(const std::string& line, std::chrono::milliseconds timeout,
                   std::vector<std::string>* seen = nullptr);
  void sendSignal(int signal);
  // Waits for the end, reading both streams; kills the child after `timeout`.
  // `out` holds what readLine has not taken.
  ProcessResult wait(std::chrono::milliseconds timeout);

 private:
  // Reads what is ready on the pipes within `timeout`; false when nothing
  // more can come.
  bool pump(std::chrono::milliseconds timeout);

  pid_t mPid = -1;
  int mOutFd = -1;
  int mErrFd = -1;
  std::string mOut;
  std::string mErr;
  bool mReaped = false;
};

// Runs to the end (or `timeout`) and returns what it did.
ProcessResult runProcess(const std::vector<std::string>& argv, const EnvChanges& env = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(30));

std::vector<std::string> splitLines(const std::string& text);

}  // namespace kit::test
