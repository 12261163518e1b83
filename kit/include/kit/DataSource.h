#pragma once
// A named source of bytes: a file, read only when asked, or text held in
// memory under a name; readers take both the same way.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class DataSource;
using DataSourceRef = std::shared_ptr<DataSource>;

class DataSource {
 public:
  static DataSourceRef fromFile(const std::filesystem::path& path);
  // No file behind it: the name stands as its path (and gives the extension).
  static DataSourceRef fromText(const std::filesystem::path& name, std::string text);

  const std::filesystem::path& getFilePath() const { return mPath; }
  // The file name's extension, lower case, without the dot ("png").
  std::string getExtension() const;

  // The whole file (or text); throws StreamExc when a file cannot be opened or read.
  std::vector<std::uint8_t> readBytes() const;
  std::string readText() const;

 private:
  explicit DataSource(std::filesystem::path path, std::optional<std::string> text = std::nullopt)
      : mPath(std::move(path)), mText(std::move(text)) {}
  std::filesystem::path mPath;
  std::optional<std::string> mText;
};

}  // namespace kit
