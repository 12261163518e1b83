// Preloaded into the real thalune binary to time its start-up: the first call
// of glfwSwapBuffers writes, to standard error, the nanoseconds since the
// CLOCK_REALTIME instant that the launcher put in THALUNE_LAUNCH_NS just
// before starting the process. Every call is then passed on unchanged.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using SwapBuffers = void (*)(void*);

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

extern "C" void glfwSwapBuffers(void* window) {
  static const auto next = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
  static bool reported = false;
  next(window);
  if (!reported) {
    reported = true;
    const char* launch = std::getenv("THALUNE_LAUNCH_NS");
    if (launch) std::fprintf(stderr, "first swap after %lld ns\n", nowNs() - std::atoll(launch));
  }
}
