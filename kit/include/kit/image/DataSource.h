#pragma once
// A named source of bytes: a file, read only when asked.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class DataSource;
using DataSourceRef = std::shared_ptr<DataSource>;

class DataSource {
 public:
  static DataSourceRef fromFile(const std::filesystem::path& path);

  const std::filesystem::path& getFilePath() const { return mPath; }
  // The file name's extension, lower case, without the dot ("png").
  std::string getExtension() const;

  // The whole file, read in one go from the one descriptor that is checked.
  // Throws StreamExc naming the file when it cannot be opened or read, when it
  // is not a regular file (a FIFO or a device could block or never end) and
  // when it is larger than `maxBytes`, the limit that fits what the caller
  // reads; size and kind are checked before anything is read.
  std::vector<std::uint8_t> readBytes(std::size_t maxBytes) const;
  std::string readText(std::size_t maxBytes) const;

 private:
  explicit DataSource(std::filesystem::path path) : mPath(std::move(path)) {}
  std::filesystem::path mPath;
};

}  // namespace kit
