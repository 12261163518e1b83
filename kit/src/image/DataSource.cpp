/*
 * Reads a DataSource's contents either from a file or from text held in memory. Either way the
 * size is checked against a byte limit given by the caller. A file is opened non-blocking and must
 * be a regular file. Its fstat size is checked against the limit before any memory is allocated,
 * and it is then read until the buffer fills or the file ends. Each failure throws StreamExc
 * naming the quoted path, with strerror text for system errors.
 */
#include "kit/image/DataSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>

#include "Extension.h"
#include "kit/Exception.h"

namespace kit {

std::string detail::normalizedExtension(std::string extension) {
  // Only one leading dot is removed, so "..png" becomes ".png".
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

namespace {

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Limits are whole MiB; sizes that are not stay exact.
std::string describeSize(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
  // For example, 8388608 gives "8 MiB" and 1048577 gives "1048577 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

[[noreturn]] void throwSystemError(const std::string& what, const std::filesystem::path& path) {
  // Relies on errno still holding the code from the system call that just failed.
  throw StreamExc(what + " " + quoted(path) + ": " + std::strerror(errno));
}

void requireWithinLimit(const std::filesystem::path& path, std::uint64_t size, std::size_t maxBytes) {
  if (size > maxBytes) {
    throw StreamExc(quoted(path) + " is " + describeSize(size) + ", over its limit of " + describeSize(maxBytes));
  }
}

class OpenFile {
 public:
  // O_NONBLOCK: a FIFO or a device put in the file's place must not hold the
  // open; fstat then refuses it.
  explicit OpenFile(const std::filesystem::path& path)
      : mDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (mDescriptor < 0) throwSystemError("could not open", path);
  }
  ~OpenFile() { ::close(mDescriptor); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int descriptor() const { return mDescriptor; }

 private:
  int mDescriptor;
};

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const OpenFile file(path);
  struct stat status {};
  if (::fstat(file.descriptor(), &status) != 0) throwSystemError("could not read", path);
  // Directories, FIFOs and devices are refused here, after the non-blocking open.
  if (!S_ISREG(status.st_mode)) throw StreamExc(quoted(path) + " is not a regular file");
  const auto size = static_cast<std::uint64_t>(status.st_size);
  // The limit is checked before allocating, so an oversized file costs no memory.
  requireWithinLimit(path, size, maxBytes);
  std::vector<std::uint8_t> bytes;
  try {
    // Running out of memory becomes a StreamExc naming the file and its size.
    bytes.resize(std::size_t(size));
  } catch (const std::bad_alloc&) {
    throw StreamExc("not enough memory to read " + quoted(path) + " (" + describeSize(size) + ")");
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.descriptor(), bytes.data() + done, bytes.size() - done);
    // A read interrupted by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throwSystemError("could not read", path);
    if (got == 0) break;  // the file shrank after fstat
    done += std::size_t(got);
  }
  // If the file shrank, the result holds only the bytes actually read.
  bytes.resize(done);
  return bytes;
}

}  // namespace

DataSourceRef DataSource::fromFile(const std::filesystem::path& path) { return DataSourceRef(new DataSource(path)); }

DataSourceRef DataSource::fromText(const std::filesystem::path& name, std::string text) {
  return DataSourceRef(new DataSource(name, std::move(text)));
}

std::string DataSource::getExtension() const { return detail::normalizedExtension(mPath.extension().string()); }

std::vector<std::uint8_t> DataSource::readBytes(std::size_t maxBytes) const {
  // A source made from text is never read from disk; mPath only names it.
  if (!mText) return readWholeFile(mPath, maxBytes);
  // Text in memory meets the same limit as the file it stands for.
  requireWithinLimit(mPath, mText->size(), maxBytes);
  return std::vector<std::uint8_t>(mText->begin(), mText->end());
}

std::string DataSource::readText(std::size_t maxBytes) const {
  const std::vector<std::uint8_t> bytes = readBytes(maxBytes);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kit
