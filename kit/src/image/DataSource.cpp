#include "kit/image/DataSource.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Extension.h"
#include "kit/Exception.h"

namespace kit {

std::string detail::normalizedExtension(std::string extension) {
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

DataSourceRef DataSource::fromFile(const std::filesystem::path& path) { return DataSourceRef(new DataSource(path)); }

std::string DataSource::getExtension() const { return detail::normalizedExtension(mPath.extension().string()); }

std::vector<std::uint8_t> DataSource::readBytes() const {
  std::ifstream in(mPath, std::ios::binary);
  if (!in) throw StreamExc("could not open \"" + mPath.string() + "\": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw StreamExc("could not read \"" + mPath.string() + "\"");
  return bytes;
}

std::string DataSource::readText() const {
  const std::vector<std::uint8_t> bytes = readBytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kit
