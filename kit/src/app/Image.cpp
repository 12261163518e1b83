/*
 * Chooses a picture decoder by extension, reads the source within the PNG size limit and decodes
 * it, adding the file name to any decoding error.
 */
#include "kit/app/Image.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "PngDecoder.h"

namespace kit {

namespace {

// ".PNG" and "PNG" both become "png"; only one leading dot is removed.
std::string normalisedExtension(std::string extension) {
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

ImageSourceRef loadImage(DataSourceRef source, ImageSource::Options, const std::string& extension) {
  // A null source is refused before its name is looked up.
  if (!source) throw ImageIoExceptionFailedLoad("no picture to load");
  const std::string name = source->getFilePath().filename().string();
  // An explicit extension takes precedence over the file name, so a picture stored under another
  // name still decodes.
  const std::string chosen = extension.empty() ? source->getExtension() : normalisedExtension(extension);
  if (chosen != "png") {
    throw ImageIoExceptionFailedLoad("no picture decoder for \"" + name + "\" (extension \"" + chosen + "\")");
  }
  const std::vector<std::uint8_t> bytes = source->readBytes(detail::kMaxPngFileBytes);
  try {
    return detail::decodePng(bytes.data(), bytes.size());
  } catch (const ImageIoExceptionFailedLoad& error) {
    // The decoder's message is wrapped so that the error names the file.
    throw ImageIoExceptionFailedLoad("could not decode \"" + name + "\": " + error.what());
  }
}

}  // namespace kit
