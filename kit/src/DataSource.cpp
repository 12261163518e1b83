/*
 * Makes data sources either from a file path, which is read only when asked, or from text kept in
 * memory, and reads either one back whole, as bytes or as a string.
 */
#include "kit/DataSource.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "kit/Exception.h"

namespace kit {

DataSourceRef DataSource::fromFile(const std::filesystem::path& path) { return DataSourceRef(new DataSource(path)); }

DataSourceRef DataSource::fromText(const std::filesystem::path& name, std::string text) {
  return DataSourceRef(new DataSource(name, std::move(text)));
}

std::string DataSource::getExtension() const {
  // "Photo.PNG" gives ".PNG" and then "png"; "archive.tar.gz" gives "gz"; a name with no dot gives
  // an empty string.
  std::string ext = mPath.extension().string();
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  // Each char goes through unsigned char, because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

std::vector<std::uint8_t> DataSource::readBytes() const {
  // A text source never touches the file system.
  if (mText) return std::vector<std::uint8_t>(mText->begin(), mText->end());
  std::ifstream in(mPath, std::ios::binary);
  // errno still holds the cause that the failed open left there.
  if (!in) throw StreamExc("could not open \"" + mPath.string() + "\": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() marks a real read error; reaching the end of the file only sets eof and fail, which is
  // expected here.
  if (in.bad()) throw StreamExc("could not read \"" + mPath.string() + "\"");
  return bytes;
}

std::string DataSource::readText() const {
  const std::vector<std::uint8_t> bytes = readBytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kit
