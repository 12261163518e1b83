/*
 * Locates the resources folder beside the executable and resolves a resource name within it,
 * accepting only a plain name that refers to a regular file.
 */
#include "Resources.h"

#include <system_error>

#include "kit/Exception.h"

namespace kit::app::detail {

std::filesystem::path resourceFolder(const std::filesystem::path& executableLink) {
  std::error_code error;
  // The error_code overload reports failure without throwing, so the message can name the link.
  const std::filesystem::path executable = std::filesystem::read_symlink(executableLink, error);
  if (error) {
    throw Exception("no resource folder: the executable's own folder is unknown (" + executableLink.string() + ": " +
                    error.message() + ")");
  }
  return executable.parent_path() / "resources";
}

bool isPlainFileName(const std::string& name) {
  // Rejecting "/", "." and ".." keeps the lookup from leaving the folder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

DataSourceRef findResource(const std::filesystem::path& folder, const std::string& name) {
  if (!isPlainFileName(name)) throw ResourceLoadExc(name);
  const std::filesystem::path path = folder / name;
  std::error_code error;
  // With the error_code overload, a failed status check returns false, so missing files,
  // directories and unreadable paths all give ResourceLoadExc.
  if (!std::filesystem::is_regular_file(path, error)) throw ResourceLoadExc(name);
  return DataSource::fromFile(path);
}

}  // namespace kit::app::detail
