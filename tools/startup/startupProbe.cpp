// Preloaded into the real thalune binary to time its start-up. Every call is
// passed on unchanged; until the first swapped frame, each milestone writes
// "probe <event> <ns>" to standard error, counted from the CLOCK_REALTIME
// instant that the launcher put in THALUNE_LAUNCH_NS just before starting the
// process. The milestones are calls into shared libraries (GLFW, libpng, libc,
// libm, libepoxy), so the binary is measured as it ships.

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool gSwapped = false;

void mark(const char* event, const char* detail = "") {
  static const char* launch = std::getenv("THALUNE_LAUNCH_NS");
  if (gSwapped || launch == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  std::fprintf(stderr, "probe %s%s %lld\n", event, detail, ns - std::atoll(launch));
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Resources are named by their file name; other files are no milestones.
void markOpen(const char* path) {
  constexpr const char* kFolder = "/resources/";
  const char* name = path != nullptr ? std::strstr(path, kFolder) : nullptr;
  if (name != nullptr) mark("open:", name + std::strlen(kFolder));
}

// The sphere is the first user of the trigonometric functions.
void markFirstTrig() {
  static bool seen = false;
  if (!seen) mark("firstTrig");
  seen = true;
}

using OpenFunction = int (*)(const char*, int, ...);
int forwardOpen(OpenFunction real, const char* path, int flags, va_list args) {
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
  markOpen(path);
  return real(path, flags, mode);
}

// libepoxy reaches GL through exported function pointers that resolve
// themselves on their first call. Pointing one at a wrapper marks that call;
// the wrapper puts the pointer back before passing the call on.
using GenNames = void (*)(int, unsigned*);
struct FirstCall {
  const char* event;
  GenNames* pointer = nullptr;
  GenNames saved = nullptr;
};
FirstCall gFramebuffers{"firstFramebuffer"};
FirstCall gBuffers{"firstBuffer"};

void passOn(FirstCall& call, int n, unsigned* names) {
  mark(call.event);
  *call.pointer = call.saved;
  call.saved(n, names);
}
void genFramebuffers(int n, unsigned* names) { passOn(gFramebuffers, n, names); }
void genBuffers(int n, unsigned* names) { passOn(gBuffers, n, names); }

void watchFirstCall(const char* pointerName, FirstCall& call, GenNames wrapper) {
  call.pointer = reinterpret_cast<GenNames*>(dlsym(RTLD_DEFAULT, pointerName));
  if (call.pointer == nullptr) return;
  call.saved = *call.pointer;
  *call.pointer = wrapper;
}

}  // namespace

extern "C" {

int glfwInit() {
  static const auto real = next<int (*)()>("glfwInit");
  mark("glfwInit");
  const int ok = real();
  mark("glfwInitDone");
  return ok;
}

void* glfwCreateWindow(int width, int height, const char* title, void* monitor, void* share) {
  static const auto real = next<void* (*)(int, int, const char*, void*, void*)>("glfwCreateWindow");
  void* window = real(width, height, title, monitor, share);
  mark("windowCreated");
  return window;
}

// The context is current by now: set-up's GL calls follow.
void glfwShowWindow(void* window) {
  static const auto real = next<void (*)(void*)>("glfwShowWindow");
  real(window);
  mark("windowShown");
  watchFirstCall("epoxy_glGenFramebuffers", gFramebuffers, genFramebuffers);
  watchFirstCall("epoxy_glGenBuffers", gBuffers, genBuffers);
}

void glfwWaitEventsTimeout(double timeout) {
  static const auto real = next<void (*)(double)>("glfwWaitEventsTimeout");
  mark("waitStart");
  real(timeout);
  mark("waitEnd");
}

void glfwSwapBuffers(void* window) {
  static const auto real = next<void (*)(void*)>("glfwSwapBuffers");
  real(window);
  mark("firstSwap");
  gSwapped = true;
}

void* png_create_read_struct(const char* version, void* error, void* errorFn, void* warnFn) {
  static const auto real = next<void* (*)(const char*, void*, void*, void*)>("png_create_read_struct");
  mark("pngDecodeStart");
  return real(version, error, errorFn, warnFn);
}

void png_destroy_read_struct(void* png, void* info, void* endInfo) {
  static const auto real = next<void (*)(void*, void*, void*)>("png_destroy_read_struct");
  real(png, info, endInfo);
  mark("pngDecodeEnd");
}

int open(const char* path, int flags, ...) {
  static const auto real = next<OpenFunction>("open");
  va_list args;
  va_start(args, flags);
  const int fd = forwardOpen(real, path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...) {
  static const auto real = next<OpenFunction>("open64");
  va_list args;
  va_start(args, flags);
  const int fd = forwardOpen(real, path, flags, args);
  va_end(args);
  return fd;
}

FILE* fopen(const char* path, const char* mode) {
  static const auto real = next<FILE* (*)(const char*, const char*)>("fopen");
  markOpen(path);
  return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  static const auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
  markOpen(path);
  return real(path, mode);
}

void sincosf(float x, float* sine, float* cosine) {
  static const auto real = next<void (*)(float, float*, float*)>("sincosf");
  markFirstTrig();
  real(x, sine, cosine);
}

float sinf(float x) {
  static const auto real = next<float (*)(float)>("sinf");
  markFirstTrig();
  return real(x);
}

float cosf(float x) {
  static const auto real = next<float (*)(float)>("cosf");
  markFirstTrig();
  return real(x);
}

}  // extern "C"
