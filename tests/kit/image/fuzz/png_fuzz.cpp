// libFuzzer target for the PNG decoder: any input must either decode or be
// refused with ImageIoExceptionFailedLoad, with no read outside the input.
// Checksums are ignored, so that mutated data reaches the decoder.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "PngDecoder.h"
#include "kit/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes, so AddressSanitizer sees any overread.
  const std::vector<std::uint8_t> input(data, data + size);
  try {
    const kit::ImageSourceRef image =
        kit::detail::decodePng(input.data(), input.size(), kit::detail::PngChecksums::kIgnore);
    const std::size_t expected = static_cast<std::size_t>(image->getWidth()) *
                                 static_cast<std::size_t>(image->getHeight()) *
                                 static_cast<std::size_t>(image->getChannels());
    if (image->getPixels().size() != expected) __builtin_trap();
  } catch (const kit::ImageIoExceptionFailedLoad&) {
  }
  return 0;
}
