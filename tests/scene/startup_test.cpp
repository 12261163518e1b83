// Start-up with broken resources. This executable owns the resources folder
// beside it: each test fills it from the shipped resources, then breaks one.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SceneProbe.h"
#include "kit/Exception.h"
#include "kit/app/AppHarness.h"

using namespace kit;
using namespace kit::app;
namespace fs = std::filesystem;

namespace {

const char* const kBrokenShader = "#version 120\nvoid main() { this is not a shader }\n";

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = fs::read_symlink("/proc/self/exe").parent_path() / "resources";
    fs::remove_all(mFolder);
    fs::copy(THALUNE_SHIPPED_RESOURCES, mFolder, fs::copy_options::recursive);
  }

  void breakResource(const std::string& name) { std::ofstream(mFolder / name, std::ios::trunc) << kBrokenShader; }
  // Both stages compile, at the vertex stage's version, but the fragment stage
  // reads a varying that the vertex stage never writes: they do not link.
  void unlinkRefraction() {
    std::ifstream vertex(mFolder / "thalune_vert.glsl");
    std::string version;
    std::getline(vertex, version);
    std::ofstream(mFolder / "refraction_frag.glsl", std::ios::trunc)
        << version << "\nvarying vec4 vUnfed;\nvoid main() { gl_FragColor = vUnfed + vec4(1.0); }\n";
  }

  // Opens the scene in process; its standard output is kept in mOutput.
  std::unique_ptr<AppHarness> open(SceneProbe* probe) {
    testing::internal::CaptureStdout();
    auto harness = std::make_unique<AppHarness>(probe, std::make_shared<RendererGl>(5));
    mOutput = testing::internal::GetCapturedStdout();
    return harness;
  }

  // (pass, text after the message line) for each report on standard output.
  std::vector<std::pair<std::string, std::string>> reports() const {
    const std::string lead = "Unable to compile ";
    std::vector<std::pair<std::string, std::string>> found;
    std::size_t at = mOutput.find(lead);
    EXPECT_EQ(at, 0u) << mOutput;
    while (at != std::string::npos) {
      const std::size_t nameEnd = mOutput.find(" shader:\n", at);
      const std::size_t textStart = nameEnd + 9;
      const std::size_t next = mOutput.find(lead, textStart);
      found.emplace_back(mOutput.substr(at + lead.size(), nameEnd - at - lead.size()),
                         mOutput.substr(textStart, next == std::string::npos ? std::string::npos : next - textStart));
      at = next;
    }
    return found;
  }

  // Checks the one report of a failing block, its pass, the prefix of its
  // text and its closing line break, then the quit with status 1; returns the
  // report's text.
  std::string expectOneReportAndFailure(AppHarness& harness, const std::string& pass, const std::string& prefix) const {
    const auto found = reports();
    EXPECT_EQ(found.size(), 1u) << mOutput;
    EXPECT_TRUE(harness.quitRequested());
    EXPECT_EQ(harness.app().getExitStatus(), 1);
    if (found.size() != 1) return {};
    EXPECT_EQ(found[0].first, pass);
    EXPECT_EQ(found[0].second.rfind(prefix, 0), 0u) << found[0].second;
    EXPECT_EQ(found[0].second.back(), '\n');
    return found[0].second;
  }

  fs::path mFolder;
  std::string mOutput;
};

TEST_F(StartupTest, GlowThatDoesNotCompileIsReportedOnceAndQuitsWithFailure) {
  breakResource("glow_frag.glsl");
  auto* probe = new SceneProbe;
  auto harness = open(probe);

  const std::string text = expectOneReportAndFailure(*harness, "glow", "FRAGMENT: ");
  EXPECT_GT(text.size(), std::string("FRAGMENT: \n").size());
  EXPECT_TRUE(probe->mDropShader);
  EXPECT_TRUE(probe->mRippleShader);
  EXPECT_TRUE(probe->mRefractionShader);
  EXPECT_FALSE(probe->mGlowShader);
  // Set-up went on after the quit request.
  EXPECT_TRUE(probe->mFinalFbo);
  EXPECT_TRUE(probe->mTexture);
}

TEST_F(StartupTest, SharedVertexShaderThatDoesNotCompileIsReportedByEveryProgram) {
  breakResource("thalune_vert.glsl");
  auto* probe = new SceneProbe;
  auto harness = open(probe);

  const auto found = reports();
  ASSERT_EQ(found.size(), 4u) << mOutput;
  const char* const passes[] = {"drop", "ripple", "refraction", "glow"};
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].first, passes[i]);
    EXPECT_EQ(found[i].second.rfind("VERTEX: ", 0), 0u) << found[i].second;
  }
  EXPECT_TRUE(harness->quitRequested());
  EXPECT_EQ(harness->app().getExitStatus(), 1);
  for (const gl::GlslProg* program :
       {&probe->mDropShader, &probe->mRippleShader, &probe->mRefractionShader, &probe->mGlowShader}) {
    EXPECT_FALSE(*program);
  }
  for (const gl::Fbo* fbo : {&probe->mFbos[0], &probe->mFbos[1], &probe->mGlowFbo, &probe->mFinalFbo}) {
    EXPECT_TRUE(*fbo);
  }
}

// A failed link is reported like a compile failure.
TEST_F(StartupTest, RefractionThatDoesNotLinkIsReportedOnceAndQuitsWithFailure) {
  unlinkRefraction();
  auto* probe = new SceneProbe;
  auto harness = open(probe);

  const std::string text = expectOneReportAndFailure(*harness, "refraction", "LINK: ");
  EXPECT_NE(text.find("vUnfed"), std::string::npos) << text;
  EXPECT_TRUE(probe->mDropShader);
  EXPECT_TRUE(probe->mRippleShader);
  EXPECT_FALSE(probe->mRefractionShader);
  EXPECT_TRUE(probe->mGlowShader);
}

TEST_F(StartupTest, MissingShaderStopsSetUpSilently) {
  fs::remove(mFolder / "ripple_frag.glsl");
  testing::internal::CaptureStdout();
  try {
    AppHarness harness(new SceneProbe, std::make_shared<RendererGl>(5));
    ADD_FAILURE() << "set-up went through without ripple_frag.glsl";
  } catch (const ResourceLoadExc& exc) {
    EXPECT_EQ(exc.getName(), "ripple_frag.glsl");
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Counts the frames that the real loop runs and reports them on the way out.
class CountingScene : public SceneProbe {
 public:
  explicit CountingScene(int quitInDraw) : mQuitInDraw(quitInDraw) {}
  ~CountingScene() override { std::fprintf(stderr, "updates %d draws %d\n", mUpdates, mDraws); }

  void update() override {
    ++mUpdates;
    Thalune::update();
  }
  void draw() override {
    ++mDraws;
    Thalune::draw();
    if (mDraws == mQuitInDraw) quit();
  }

 private:
  int mQuitInDraw;
  int mUpdates = 0;
  int mDraws = 0;
};

[[noreturn]] void launch(int quitInDraw) {
  char name[] = "thalune";
  char* argv[] = {name, nullptr};
  AppBasic::prepareLaunch();
  AppBasic::executeLaunch(new CountingScene(quitInDraw), std::make_shared<RendererGl>(5), "Thalune", 1, argv);
  AppBasic::cleanupLaunch();
  std::exit(99);
}

// The real frame loop: a quit asked for during set-up ends it before the
// first frame, so no pass runs with the program that failed.
TEST_F(StartupTest, QuitDuringSetUpRunsNoFrame) {
  breakResource("glow_frag.glsl");
  EXPECT_EXIT(launch(0), testing::ExitedWithCode(1), "updates 0 draws 0");
}

TEST_F(StartupTest, ProgramThatDoesNotLinkRunsNoFrame) {
  unlinkRefraction();
  EXPECT_EXIT(launch(0), testing::ExitedWithCode(1), "updates 0 draws 0");
}

// The same counting on a sound start, so that the count above means something.
TEST_F(StartupTest, SoundStartRunsFramesUntilQuit) {
  EXPECT_EXIT(launch(2), testing::ExitedWithCode(0), "updates 2 draws 2");
}

}  // namespace
