// Resource lookup by plain file name in a folder.

#include "Resources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ScratchFolder.h"
#include "kit/Exception.h"
#include "kit/app/AppBasic.h"

using namespace kit;
using namespace kit::app::detail;
namespace fs = std::filesystem;

namespace {

// Builds resources/shader.glsl, an empty resources/folder, and a file x beside the resources
// folder, so a name that climbs out of the folder would reach a real file.
class ResourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(mRoot / "resources" / "folder");
    std::ofstream(mRoot / "resources" / "shader.glsl") << "void main() {}";
    std::ofstream(mRoot / "x") << "outside";
  }
  fs::path folder() const { return mRoot / "resources"; }

  // mScratch is declared first and so is constructed before mRoot, which takes its path from it.
  ScratchFolder mScratch{"kit_resources_"};
  const fs::path mRoot = mScratch.path();
};

}  // namespace

TEST_F(ResourceFolder, FindsAFileByName) {
  const DataSourceRef source = findResource(folder(), "shader.glsl");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->getFilePath(), folder() / "shader.glsl");
  // The whole 14-byte content comes back, well within the 1024 given.
  EXPECT_EQ(source->readText(1024), "void main() {}");
}

TEST_F(ResourceFolder, AMissingFileThrowsResourceLoadExcNamingIt) {
  try {
    findResource(folder(), "planet5.png");
    FAIL() << "no exception";
  } catch (const ResourceLoadExc& error) {
    EXPECT_EQ(error.getName(), "planet5.png");
    // The message carries the name too, not only getName.
    EXPECT_NE(std::string(error.what()).find("planet5.png"), std::string::npos);
  }
}

TEST_F(ResourceFolder, NamesThatAreNotPlainFileNamesAreRefused) {
  // "../x" exists relative to the folder: it must still be refused.
  const std::string names[] = {"../x", "..", ".", "", "folder/../shader.glsl", "/etc/passwd", std::string("x\0y", 3)};
  for (const std::string& name : names) {
    EXPECT_THROW(findResource(folder(), name), ResourceLoadExc) << name;
  }
}

// "folder" exists under resources, but as a directory.
TEST_F(ResourceFolder, AFolderIsNotAResource) { EXPECT_THROW(findResource(folder(), "folder"), ResourceLoadExc); }

TEST_F(ResourceFolder, AResourceThatCannotBeReadThrowsStreamExcWhenRead) {
  const DataSourceRef source = findResource(folder(), "shader.glsl");
  // The lookup has already succeeded, so the missing file shows up only on reading, as StreamExc
  // rather than ResourceLoadExc.
  fs::remove(folder() / "shader.glsl");
  EXPECT_THROW(source->readBytes(1024), StreamExc);
}

// Whatever takes the file's place between the lookup and the read is checked
// on the descriptor that is read: a FIFO would otherwise hold the open.
TEST_F(ResourceFolder, WhatReplacesAFileAfterItsLookupIsRefusedWhenRead) {
  // Each pass recreates shader.glsl at its end, so the next pass's lookup finds a regular file
  // again.
  for (const char* replacement : {"fifo", "folder"}) {
    const DataSourceRef source = findResource(folder(), "shader.glsl");
    const fs::path path = folder() / "shader.glsl";
    fs::remove(path);
    if (std::string(replacement) == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_directory(path);
    }
    try {
      source->readBytes(1024);
      ADD_FAILURE() << "a " << replacement << " was read";
    } catch (const StreamExc& error) {
      // The same message is expected for both replacements: the quoted path and "is not a regular
      // file".
      EXPECT_EQ(std::string(error.what()), "\"" + path.string() + "\" is not a regular file") << replacement;
    }
    fs::remove(path);
    std::ofstream(path) << "void main() {}";
  }
}

TEST(ResourceFolderOfExecutable, IsTheResourcesFolderBesideTheExecutable) {
  // /proc/self/exe is Linux's link to the running executable.
  const fs::path executable = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(resourceFolder(), executable.parent_path() / "resources");
}

// Without the executable's own path there is no resource folder: the working
// directory is never taken instead.
TEST(ResourceFolderOfExecutable, AnUnreadableExecutableLinkGivesNoFolderAndSaysWhy) {
  // A link in a directory that does not exist, a path through cwd that names nothing, and /etc,
  // which exists but is a directory, not a link.
  for (const char* link : {"/nonexistent/exe", "/proc/self/cwd/../no-such-link", "/etc"}) {
    try {
      const fs::path folder = resourceFolder(link);
      ADD_FAILURE() << "found " << folder << " through " << link;
    } catch (const kit::Exception& error) {
      const std::string text = error.what();
      // rfind from position 0 checks that the text starts with the prefix.
      EXPECT_EQ(text.rfind("no resource folder: ", 0), 0u) << text;
      EXPECT_NE(text.find(link), std::string::npos) << text;
    }
  }
}

TEST(AppResources, LoadResourceReadsFromTheFolderBesideTheExecutable) {
  // An AppBasic with nothing added; the test expects probe.txt, holding that one line, in the
  // resources folder beside its executable.
  struct PlainApp : kit::app::AppBasic {};
  PlainApp app;
  EXPECT_EQ(app.loadResource("probe.txt")->readText(1024), "resource beside the test executable\n");
  EXPECT_THROW(app.loadResource("../probe.txt"), ResourceLoadExc);
  EXPECT_THROW(app.loadResource("missing.txt"), ResourceLoadExc);
}
