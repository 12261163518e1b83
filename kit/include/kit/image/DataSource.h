#pragma once
// A named source of bytes: a file, read only when asked, or text held in
// memory under a name; readers take both the same way.

#include <cstddef>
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

  // The whole file, read in one go from the one descriptor that is checked,
  // or the text held in memory. Throws StreamExc naming the source when a file
  // cannot be opened or read, when it is not a regular file (a FIFO or a
  // device could block or never end) and when either is larger than
  // `maxBytes`, the limit that fits what the caller reads; size and kind are
  // checked before anything is read.
  std::vector<std::uint8_t> readBytes(std::size_t maxBytes) const;
  std::string readText(std::size_t maxBytes) const;

 private:
  explicit DataSource(std::filesystem::path path, std::optional<std::string> text = std::nullopt)
      : mPath(std::move(path)), mText(std::move(text)) {}
  std::filesystem::path mPath;
  std::optional<std::string> mText;
};

}  // namespace kit
