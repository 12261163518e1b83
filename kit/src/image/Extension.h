#pragma once

#include <string>

namespace kit::detail {

// A file name extension as the decoders are chosen by it: lower case, without
// a leading dot (".PNG" and "png" both give "png").
std::string normalizedExtension(std::string extension);

}  // namespace kit::detail
