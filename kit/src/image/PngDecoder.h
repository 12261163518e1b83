#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/image/ImageSource.h"

namespace kit::detail {

constexpr int kMaxPictureSide = 16384;
constexpr std::size_t kMaxDecodedPictureBytes = std::size_t(256) << 20;
// The largest PNG file worth reading: a picture within the limits above at 16
// bits a channel (twice its decoded size, as channels are scaled to 8 bits)
// stored without compression, with room for framing and ancillary chunks.
constexpr std::size_t kMaxPngFileBytes = 2 * kMaxDecodedPictureBytes + (std::size_t(64) << 20);

// Ignoring checksums lets mutated data past them, so that a fuzzer reaches
// the decoder; nothing else should ask for it.
enum class PngChecksums { kVerify, kIgnore };

// Decodes a whole PNG held in memory to 8-bit RGB or RGBA, rows from the top.
// Throws ImageIoExceptionFailedLoad with libpng's reason for a corrupt or
// truncated file and for one beyond the limits above. Reads nothing outside
// [data, data + size).
ImageSourceRef decodePng(const std::uint8_t* data, std::size_t size, PngChecksums checksums = PngChecksums::kVerify);

}  // namespace kit::detail
