// The application frame in-process on a real (hidden) window: hook order,
// window size, the OpenGL surface, the default resize and quit.

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "kit/Exception.h"
#include "kit/app/AppHarness.h"

using namespace kit;
using namespace kit::app;

namespace {

using Matrix = std::array<GLfloat, 16>;

// Reads one fixed-function matrix from the current context as 16 column-major floats; m starts
// zeroed so a query that writes nothing compares unequal to kIdentity.
Matrix currentMatrix(GLenum which) {
  Matrix m{};
  glGetFloatv(which, m.data());
  return m;
}

// Column-major identity, the state both matrix stacks must have in setup, before the default
// resize has run.
const Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Filled by RecordingApp as its hooks run; it belongs to the fixture or to a local declared before
// the harness, so it can still be read after the app is destroyed.
struct Record {
  std::vector<std::string> hooks;
  // Set in the app's destructor from GLFW's current context, to show whether GL objects could
  // still be released there.
  bool contextCurrentInDestructor = false;
  Vec2i sizeInSetup;
  Area boundsInSetup;
  // Snapshots taken inside setup, so they show the matrices before resize changes them.
  Matrix projectionInSetup{};
  Matrix modelviewInSetup{};
};

// Records its hooks into a Record that outlives it; quits or throws on demand.
class RecordingApp : public AppBasic {
 public:
  RecordingApp(Record& record, Vec2i size = {800, 800}) : mRecord(record), mSize(size) {}
  ~RecordingApp() override {
    mRecord.hooks.push_back("destructor");
    mRecord.contextCurrentInDestructor = glfwGetCurrentContext() != nullptr;
  }
  // A fixed, borderless, non-resizable window keeps the size each test expects; the throw comes
  // after the settings are applied and must still prevent any window.
  void prepareSettings(Settings* settings) override {
    mRecord.hooks.push_back("prepareSettings");
    settings->setWindowSize(mSize.x, mSize.y);
    settings->setResizable(false);
    settings->setBorderless(true);
    if (throwIn == "prepareSettings") throw std::runtime_error("from prepareSettings");
  }
  // Records geometry and matrices first, then quits or throws on demand; "setup continued" shows
  // whether control came back after that point.
  void setup() override {
    mRecord.hooks.push_back("setup");
    mRecord.sizeInSetup = getWindowSize();
    mRecord.boundsInSetup = getWindowBounds();
    mRecord.projectionInSetup = currentMatrix(GL_PROJECTION_MATRIX);
    mRecord.modelviewInSetup = currentMatrix(GL_MODELVIEW_MATRIX);
    // quit only asks the loop to end and returns, so the next lines still run, as the expected
    // hook lists with "setup continued" show.
    if (quitIn == "setup") quit();
    // The missing file makes loadResource throw ResourceLoadExc carrying that name, so "setup
    // continued" is not recorded.
    if (throwIn == "setup") loadResource("not-there.png");
    mRecord.hooks.push_back("setup continued");
  }
  void resize() override {
    mRecord.hooks.push_back("resize");
    // The kit's default resize sets the viewport and window matrices that the matrices test
    // checks.
    AppBasic::resize();
  }
  void update() override {
    mRecord.hooks.push_back("update");
    if (quitIn == "update") quit();
  }
  void draw() override { mRecord.hooks.push_back("draw"); }
  void shutdown() override { mRecord.hooks.push_back("shutdown"); }

  // Set by a test after construction and before the app is handed to AppHarness; they are compared
  // with the literal hook names above.
  std::string quitIn;
  std::string throwIn;

 private:
  // A reference, so the Record must outlive the app, which the harness destroys.
  Record& mRecord;
  Vec2i mSize;
};

class Harness : public ::testing::Test {
 protected:
  // Builds an OpenGL renderer for an anti-aliasing level, an index into
  // RendererGl::sAntiAliasingSamples; the default asks for the 16-sample level.
  static RendererRef renderer(int level = RendererGl::AA_MSAA_16) { return std::make_shared<RendererGl>(level); }
  Record mRecord;
};

}  // namespace

// The harness constructor runs prepareSettings, setup and resize before it returns; each frame()
// adds exactly one update and one draw, and leaving the scope adds shutdown and then the
// destructor.
TEST_F(Harness, HooksRunInLifecycleOrderAndTheAppDiesWithItsContextCurrent) {
  {
    // AppHarness takes the raw pointer and destroys the app when it goes out of scope, which is
    // why "destructor" appears only after the block.
    AppHarness harness(new RecordingApp(mRecord), renderer());
    EXPECT_EQ(mRecord.hooks, (std::vector<std::string>{"prepareSettings", "setup", "setup continued", "resize"}));
    harness.frame();
    harness.frame();
    EXPECT_FALSE(harness.quitRequested());
  }
  EXPECT_EQ(mRecord.hooks, (std::vector<std::string>{"prepareSettings", "setup", "setup continued", "resize", "update",
                                                     "draw", "update", "draw", "shutdown", "destructor"}));
  EXPECT_TRUE(mRecord.contextCurrentInDestructor);
}

TEST_F(Harness, TheWindowSizeIsKnownInSetup) {
  // One square and one non-square size, so swapped width and height would fail.
  const Vec2i sizes[] = {{800, 800}, {320, 200}};
  for (const Vec2i& size : sizes) {
    Record record;
    AppHarness harness(new RecordingApp(record, size), renderer());
    EXPECT_EQ(record.sizeInSetup, size);
    EXPECT_EQ(record.boundsInSetup, Area(0, 0, size.x, size.y));
    EXPECT_EQ(harness.app().getWindowWidth(), size.x);
    EXPECT_EQ(harness.app().getWindowHeight(), size.y);
  }
}

// Setup sees identity matrices; the resize that follows must leave viewport 0,0,400,300, modelview
// mode with an identity modelview, and a projection in window pixels.
TEST_F(Harness, SetupSeesIdentityMatricesAndTheDefaultResizeSetsWindowMatricesAfterIt) {
  AppHarness harness(new RecordingApp(mRecord, {400, 300}), renderer());
  EXPECT_EQ(mRecord.projectionInSetup, kIdentity);
  EXPECT_EQ(mRecord.modelviewInSetup, kIdentity);

  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 400, 300}));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), kIdentity);
  // Window pixels, origin at the upper left: (0,0) maps to (-1,1), (w,h) to (1,-1).
  const Matrix p = currentMatrix(GL_PROJECTION_MATRIX);
  // Uses only the scale and translation terms; from the expected values p[12] is -1 and p[0]*400-1
  // is 1, so p[0] is 2/400, and the y terms are the same with the sign flipped.
  auto project = [&](float x, float y) { return std::array<float, 2>{p[0] * x + p[12], p[5] * y + p[13]}; };
  EXPECT_FLOAT_EQ(project(0, 0)[0], -1.0f);
  EXPECT_FLOAT_EQ(project(0, 0)[1], 1.0f);
  EXPECT_FLOAT_EQ(project(400, 300)[0], 1.0f);
  EXPECT_FLOAT_EQ(project(400, 300)[1], -1.0f);
}

TEST_F(Harness, TheSurfaceIsACompatibilityContextWithDepthAndDoubleBuffering) {
  AppHarness harness(new RecordingApp(mRecord), renderer());
  // libepoxy reports the version as major times ten plus minor, so 20 means OpenGL 2.0.
  EXPECT_GE(epoxy_gl_version(), 20);
  // The profile mask exists only from OpenGL 3.2; older contexts have no core profile to fall
  // into.
  if (epoxy_gl_version() >= 32) {
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0);
  }
  // Fixed function and immediate mode work beside GLSL.
  glMatrixMode(GL_PROJECTION);
  // glBegin and glEnd are rejected in a core profile, so no error afterwards shows fixed function
  // is usable.
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(1, 0);
  glVertex2f(0, 1);
  glEnd();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  GLint depthBits = 0;
  GLboolean doubleBuffered = GL_FALSE;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_EQ(depthBits, 24);
  EXPECT_EQ(doubleBuffered, GL_TRUE);
}

// The display may give fewer samples than asked; the harness must report what the context actually
// has, and no anti-aliasing must mean zero.
TEST_F(Harness, SamplesAreWhatTheDisplayGivesUpToTheRequest) {
  for (int level : {RendererGl::AA_NONE, RendererGl::AA_MSAA_4, RendererGl::AA_MSAA_16}) {
    Record record;
    AppHarness harness(new RecordingApp(record), renderer(level));
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(harness.getSamples(), samples);
    EXPECT_LE(samples, RendererGl::sAntiAliasingSamples[level]) << level;
    if (level == RendererGl::AA_NONE) {
      EXPECT_EQ(samples, 0);
    }
  }
}

// A quit during setup still lets setup finish and resize run, but the harness reports the quit
// before any frame.
TEST_F(Harness, AQuitInSetupReturnsAndEndsTheLoopBeforeAnyUpdate) {
  auto* app = new RecordingApp(mRecord);
  app->quitIn = "setup";
  AppHarness harness(app, renderer());
  EXPECT_TRUE(harness.quitRequested());
  EXPECT_EQ(mRecord.hooks, (std::vector<std::string>{"prepareSettings", "setup", "setup continued", "resize"}));
}

TEST_F(Harness, AQuitInUpdateSkipsThatFramesDraw) {
  auto* app = new RecordingApp(mRecord);
  app->quitIn = "update";
  AppHarness harness(app, renderer());
  harness.frame();
  EXPECT_TRUE(harness.quitRequested());
  // update is the last hook, so the draw of that frame never ran.
  EXPECT_EQ(mRecord.hooks.back(), "update");
}

// The exception escapes the AppHarness constructor after the app is destroyed with its context
// still current; neither resize nor shutdown runs.
TEST_F(Harness, AnExceptionFromSetupComesOutAsThrownAfterTheAppIsDestroyed) {
  auto* app = new RecordingApp(mRecord);
  app->throwIn = "setup";
  try {
    AppHarness harness(app, renderer());
    FAIL() << "no exception";
  } catch (const ResourceLoadExc& error) {
    EXPECT_EQ(error.getName(), "not-there.png");
  }
  EXPECT_EQ(mRecord.hooks, (std::vector<std::string>{"prepareSettings", "setup", "destructor"}));
  EXPECT_TRUE(mRecord.contextCurrentInDestructor);
}

TEST_F(Harness, AnExceptionFromPrepareSettingsOpensNoWindow) {
  auto* app = new RecordingApp(mRecord);
  app->throwIn = "prepareSettings";
  EXPECT_THROW(AppHarness(app, renderer()), std::runtime_error);
  EXPECT_EQ(mRecord.hooks, (std::vector<std::string>{"prepareSettings", "destructor"}));
  // False because the throw came before any window or context was created.
  EXPECT_FALSE(mRecord.contextCurrentInDestructor);
}

TEST_F(Harness, OneApplicationWindowAtATime) {
  AppHarness first(new RecordingApp(mRecord), renderer());
  Record second;
  // A second harness while the first lives throws a kit Exception after prepareSettings, and its
  // app is destroyed at once.
  EXPECT_THROW(AppHarness(new RecordingApp(second), renderer()), Exception);
  EXPECT_EQ(second.hooks, (std::vector<std::string>{"prepareSettings", "destructor"}));
  // The first is untouched.
  first.frame();
  EXPECT_EQ(mRecord.hooks.back(), "draw");
}

TEST(Renderer, LevelsIndexTheSampleTable) {
  EXPECT_EQ(std::vector<int>(RendererGl::sAntiAliasingSamples, RendererGl::sAntiAliasingSamples + 7),
            (std::vector<int>{0, 2, 4, 6, 8, 16, 32}));
  // Level 5 is the sixth entry of the table, 16 samples; levels outside 0 to 6 are rejected at
  // construction.
  EXPECT_EQ(RendererGl(5).getRequestedSamples(), 16);
  EXPECT_THROW(RendererGl(7), Exception);
  EXPECT_THROW(RendererGl(-1), Exception);
}

TEST(Settings, FrameRateMustBePositive) {
  AppBasic::Settings settings;
  settings.setFrameRate(60.0f);
  EXPECT_EQ(settings.getFrameRate(), 60.0f);
  EXPECT_THROW(settings.setFrameRate(0.0f), Exception);
  EXPECT_THROW(settings.setFrameRate(-5.0f), Exception);
  // A rejected rate leaves the previous one in place.
  EXPECT_EQ(settings.getFrameRate(), 60.0f);
}
