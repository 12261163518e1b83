// Reading a file through DataSource: whole, from the one descriptor that is
// checked, refused before any read when it is too large or not a regular file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "ScratchFolder.h"
#include "kit/Exception.h"
#include "kit/image/DataSource.h"

using namespace kit;
namespace fs = std::filesystem;

namespace {

class DataSourceFile : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(mFolder / name, std::ios::binary) << bytes;
    return mFolder / name;
  }
  // A sparse file: any size costs no disk.
  fs::path sparse(const std::string& name, std::uintmax_t size) {
    write(name, "");
    fs::resize_file(mFolder / name, size);
    return mFolder / name;
  }

  // The StreamExc text of reading `path` with `limit`, or a failure.
  static std::string refusal(const fs::path& path, std::size_t limit) {
    try {
      DataSource::fromFile(path)->readBytes(limit);
    } catch (const StreamExc& error) {
      return error.what();
    }
    ADD_FAILURE() << path << " was read";
    return {};
  }
  // How a refusal names its file.
  static std::string quoted(const fs::path& path) { return '"' + path.string() + '"'; }

  ScratchFolder mScratch{"kit_datasource_"};
  const fs::path mFolder = mScratch.path();
};

}  // namespace

TEST_F(DataSourceFile, ReadsEveryByteOfAFile) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += char(i * 7 % 256);
  const DataSourceRef source = DataSource::fromFile(write("all.bin", bytes));
  const std::vector<std::uint8_t> read = source->readBytes(bytes.size());
  EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
  EXPECT_EQ(source->readText(bytes.size()), bytes);
  EXPECT_EQ(DataSource::fromFile(write("empty.txt", ""))->readText(0), "");
}

struct LimitCase {
  const char* name;
  std::uintmax_t size;
  std::size_t limit;
  const char* refusal;  // empty when the file is read
};

class DataSourceLimit : public DataSourceFile, public ::testing::WithParamInterface<LimitCase> {};

// The size is checked against the caller's limit before anything is read: a
// 4 GiB file costs neither the time nor the memory of reading it.
TEST_P(DataSourceLimit, AFileOverItsLimitIsRefusedWithItsNameAndTheLimit) {
  const LimitCase& c = GetParam();
  const fs::path path = sparse("resource.bin", c.size);
  if (c.refusal[0] == '\0') {
    EXPECT_EQ(DataSource::fromFile(path)->readBytes(c.limit).size(), c.size);
    return;
  }
  EXPECT_EQ(refusal(path, c.limit), quoted(path) + " is " + c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DataSourceLimit,
    ::testing::Values(LimitCase{"atTheLimit", 1 << 20, 1 << 20, ""}, LimitCase{"empty", 0, 0, ""},
                      LimitCase{"oneByteOver", (1 << 20) + 1, 1 << 20, "1048577 bytes, over its limit of 1 MiB"},
                      LimitCase{"overAZeroLimit", 1, 0, "1 byte, over its limit of 0 bytes"},
                      LimitCase{"fourGiB", std::uintmax_t(4) << 30, 576 << 20, "4096 MiB, over its limit of 576 MiB"}),
    [](const ::testing::TestParamInfo<LimitCase>& param) { return param.param.name; });

TEST_F(DataSourceFile, AMissingFileIsRefusedWithItsName) {
  const fs::path path = mFolder / "missing.glsl";
  EXPECT_EQ(refusal(path, 1024), "could not open \"" + path.string() + "\": No such file or directory");
}

namespace {

// Opens a FIFO's other end if a read of it still waits after a while, so that
// a reader that blocks fails the test instead of hanging it.
class FifoRescue {
 public:
  explicit FifoRescue(fs::path fifo)
      : mThread([this, fifo = std::move(fifo)] {
          std::unique_lock lock(mMutex);
          if (mDone.wait_for(lock, std::chrono::seconds(5), [this] { return mFinished; })) return;
          ::close(::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
        }) {}
  ~FifoRescue() {
    {
      std::lock_guard lock(mMutex);
      mFinished = true;
    }
    mDone.notify_one();
    mThread.join();
  }
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;

 private:
  std::mutex mMutex;
  std::condition_variable mDone;
  bool mFinished = false;
  std::thread mThread;
};

}  // namespace

// A FIFO, a device or a folder is refused without waiting on it.
TEST_F(DataSourceFile, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
  const fs::path fifo = mFolder / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = mFolder / "folder.png";
  fs::create_directory(folder);
  for (const fs::path& path : {fifo, folder, fs::path("/dev/null"), fs::path("/dev/zero")}) {
    const FifoRescue rescue(fifo);
    EXPECT_EQ(refusal(path, 1 << 20), quoted(path) + " is not a regular file");
  }
}
