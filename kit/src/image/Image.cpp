/*
 * Loads a picture, choosing the decoder by extension. A normalized extension argument overrides
 * the source's own, and only "png" is accepted. The bytes are read with a cap of kMaxPngFileBytes
 * before decoding. Decoder errors are thrown again with the file's name in front.
 */
#include "kit/image/Image.h"

#include <vector>

#include "Extension.h"
#include "PngDecoder.h"

namespace kit {

ImageSourceRef loadImage(DataSourceRef source, ImageSource::Options, const std::string& extension) {
  if (!source) throw ImageIoExceptionFailedLoad("no picture to load");
  const std::string name = source->getFilePath().filename().string();
  const std::string chosen = extension.empty() ? source->getExtension() : detail::normalizedExtension(extension);
  if (chosen != "png") {
    throw ImageIoExceptionFailedLoad("no picture decoder for \"" + name + "\" (extension \"" + chosen + "\")");
  }
  const std::vector<std::uint8_t> bytes = source->readBytes(detail::kMaxPngFileBytes);
  try {
    return detail::decodePng(bytes.data(), bytes.size());
  } catch (const ImageIoExceptionFailedLoad& error) {
    throw ImageIoExceptionFailedLoad("could not decode \"" + name + "\": " + error.what());
  }
}

}  // namespace kit
