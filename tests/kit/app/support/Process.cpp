/*
 * Starts a child with fork and execvp whose standard output and error go into two pipes, and
 * collects both in the parent. pump is the only reader: it polls the open read ends, appends what
 * arrives to mOut and mErr, and at end of file closes an end and sets its descriptor to -1, which
 * is how readLine, waitForLine and wait learn that output has ended. readLine takes whole lines
 * out of mOut, so the result of wait holds only what was not taken. The destructor kills and reaps
 * a child that wait never reaped.
 */
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace kit::test {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped to zero so that a deadline already past gives poll a zero timeout; a negative one would
// make poll wait with no limit.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const EnvChanges& env) {
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps the pipe ends out of the exec'd program; the copies made by dup2 below do
  // not carry the flag, so standard output and error survive the exec.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  mPid = fork();
  if (mPid < 0) throw std::runtime_error("fork failed");
  if (mPid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    // Applied only in the child after fork, so the parent's environment is untouched; entries run
    // in order, so a later entry for the same name wins.
    for (const auto& [name, value] : env) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // args[0] is looked up on PATH; if exec fails the child ends with status 127 instead of
    // running on as a copy of the parent.
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent must drop its write ends, or read would never return 0 and the streams would never
  // count as ended.
  close(outPipe[1]);
  close(errPipe[1]);
  mOutFd = outPipe[0];
  mErrFd = errPipe[0];
}

ChildProcess::~ChildProcess() {
  // mReaped is set only by wait; otherwise the child is killed and reaped here so that no zombie
  // is left.
  if (!mReaped && mPid > 0) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  if (mOutFd >= 0) close(mOutFd);
  if (mErrFd >= 0) close(mErrFd);
}

bool ChildProcess::pump(std::chrono::milliseconds timeout) {
  struct Stream {
    int* fd;
    std::string* sink;
  };
  // Each stream holds pointers to its member descriptor and buffer, so closing it can write -1
  // back into the object.
  Stream streams[2] = {{&mOutFd, &mOut}, {&mErrFd, &mErr}};
  pollfd fds[2];
  Stream* open[2];
  nfds_t count = 0;
  for (Stream& stream : streams) {
    // Closed streams are skipped; fds and open stay parallel, with count entries filled.
    if (*stream.fd < 0) continue;
    fds[count] = {*stream.fd, POLLIN, 0};
    open[count++] = &stream;
  }
  if (count == 0) return false;
  // A poll failure other than EINTR returns false, which callers take as nothing more to come.
  if (poll(fds, count, static_cast<int>(timeout.count())) < 0 && errno != EINTR) return false;
  for (nfds_t i = 0; i < count; ++i) {
    // A nonzero revents includes hang-up, where read returns 0 and the end is closed.
    if (fds[i].revents == 0) continue;
    char buffer[4096];
    // At most 4096 bytes per stream per call; callers loop to get more.
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      open[i]->sink->append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      close(*open[i]->fd);
      *open[i]->fd = -1;
    }
  }
  // True while either stream is still open, even when nothing was read on this call.
  return mOutFd >= 0 || mErrFd >= 0;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // For example, mOut holding "ready\nab" gives "ready" and leaves "ab"; a last line without a
    // newline is never returned.
    const auto newline = mOut.find('\n');
    if (newline != std::string::npos) {
      std::string line = mOut.substr(0, newline);
      mOut.erase(0, newline + 1);
      return line;
    }
    // Lines already buffered are returned before this check, so they still come out after the
    // deadline or the end of output.
    if (Clock::now() >= deadline || mOutFd < 0) return std::nullopt;
    pump(std::chrono::milliseconds(remainingMs(deadline)));
  }
}

bool ChildProcess::waitForLine(const std::string& wanted, std::chrono::milliseconds timeout,
                               std::vector<std::string>* seen) {
  const auto deadline = Clock::now() + timeout;
  // One deadline is shared by all readLine calls, so the whole search is bounded by timeout.
  while (auto line = readLine(std::chrono::milliseconds(remainingMs(deadline)))) {
    if (seen != nullptr) seen->push_back(*line);
    if (*line == wanted) return true;
  }
  return false;
}

void ChildProcess::sendSignal(int signal) { kill(mPid, signal); }

ProcessResult ChildProcess::wait(std::chrono::milliseconds timeout) {
  ProcessResult result;
  const auto deadline = Clock::now() + timeout;
  // Reads until both streams close or the deadline passes; the loop body is empty since pump does
  // the work.
  while (Clock::now() < deadline && pump(std::chrono::milliseconds(remainingMs(deadline)))) {
  }
  int status = 0;
  // A stream still open at the deadline means a timeout: the child is killed with SIGKILL before
  // the blocking waitpid.
  if (mOutFd >= 0 || mErrFd >= 0) {
    result.timedOut = true;
    kill(mPid, SIGKILL);
  }
  waitpid(mPid, &status, 0);
  mReaped = true;
  result.exited = WIFEXITED(status);
  // For example, a child killed after a timeout gives exited false, status -1 and signal 9.
  result.status = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.out = mOut;
  result.err = mErr;
  return result;
}

ProcessResult runProcess(const std::vector<std::string>& argv, const EnvChanges& env,
                         std::chrono::milliseconds timeout) {
  ChildProcess child(argv, env);
  return child.wait(timeout);
}

// For example, "a\n\nb" gives {"a", "", "b"}, "a\n" gives {"a"}, and "" gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace kit::test
