#pragma once
// A named source of bytes: a file, read only when asked.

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

  // The whole file; throws StreamExc when it cannot be opened or read.
  std::vector<std::uint8_t> readBytes() const;
  std::string readText() const;

 private:
  explicit DataSource(std::filesystem::path path) : mPath(std::move(path)) {}
  std::filesystem::path mPath;
};

}  // namespace kit
