#pragma once

#include <filesystem>
#include <string>

#include "kit/image/DataSource.h"

namespace kit::app::detail {

// The "resources" folder beside the running executable, found through
// `executableLink`. Throws Exception saying why when the link cannot be read:
// resources are never taken from the working directory instead.
std::filesystem::path resourceFolder(const std::filesystem::path& executableLink = "/proc/self/exe");

// A plain file name: not empty, not "." or "..", no path separator, no NUL.
bool isPlainFileName(const std::string& name);

// The file `name` in `folder`. Throws ResourceLoadExc naming it when the name
// is not a plain file name or there is no such regular file.
DataSourceRef findResource(const std::filesystem::path& folder, const std::string& name);

}  // namespace kit::app::detail
