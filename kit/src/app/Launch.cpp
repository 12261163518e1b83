// Process-level launch: the malloc set-up, stop signals, start-up failures
// and the exit status.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "Session.h"
#include "StopSignals.h"
#include "kit/app/AppBasic.h"
#include "kit/app/MallocTuning.h"

namespace kit::app {

namespace {

// The message of `error` and of each exception nested in it, on one line.
std::string describe(const std::exception& error) {
  std::string text = error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    text += ": " + describe(cause);
  } catch (...) {
    text += ": an exception that is not a std::exception";
  }
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

[[noreturn]] void exitWithError(const std::string& name, const std::string& line) {
  std::cout.flush();
  std::cerr << name << ": " << line << std::endl;
  std::exit(1);
}

std::string programName(int argc, char* const argv[]) {
  if (argc > 0 && argv != nullptr && argv[0] != nullptr) return std::filesystem::path(argv[0]).filename().string();
  return "application";
}

}  // namespace

void AppBasic::prepareLaunch() {
  // llvmpipe under glibc's default thresholds page-faults its per-frame
  // buffers back in about 1,700 times a frame, nearly doubling the frame time.
  keepLargeBlocksInHeap();
  detail::installStopSignalHandlers();
}

void AppBasic::cleanupLaunch() { detail::restoreStopSignalHandlers(); }

void AppBasic::executeLaunch(AppBasic* app, RendererRef renderer, const char* title, int argc, char* const argv[]) {
  std::unique_ptr<AppBasic> owned(app);
  const std::string name = title != nullptr && title[0] != '\0' ? std::string(title) : programName(argc, argv);
  std::vector<std::string> args;
  for (int i = 0; i < argc && argv != nullptr; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");

  std::unique_ptr<detail::Session> session;
  try {
    session = std::make_unique<detail::Session>(std::move(owned), renderer ? *renderer : RendererGl(), name,
                                                std::move(args), detail::Session::Options{});
  } catch (const std::exception& error) {
    exitWithError(name, "could not start: " + describe(error));
  } catch (...) {
    exitWithError(name, "could not start: an exception that is not a std::exception");
  }

  int status = 0;
  try {
    session->run();
    status = session->app().getExitStatus();
    session->close();
  } catch (const std::exception& error) {
    session.reset();
    exitWithError(name, "stopped: " + describe(error));
  } catch (...) {
    session.reset();
    exitWithError(name, "stopped: an exception that is not a std::exception");
  }
  std::cout.flush();
  std::exit(status);
}

}  // namespace kit::app
