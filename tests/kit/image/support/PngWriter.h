#pragma once
// Writes PNG files with libpng for the decoder's tests and fuzz seeds.

#include <cstdint>
#include <string>
#include <vector>

namespace kit::test {

struct PngPicture {
  int width = 0;
  int height = 0;
  int colorType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  // PNG_COLOR_TYPE_PALETTE: RGB triples, and alpha per entry (tRNS) if any.
  std::vector<std::uint8_t> palette;
  std::vector<std::uint8_t> paletteAlpha;
  // Row by row, one value per channel (a palette index for palette images),
  // each below 2^bitDepth.
  std::vector<std::uint16_t> samples;
};

int channelsOf(int colorType);

// The encoded file; throws std::runtime_error when libpng refuses the picture.
std::vector<std::uint8_t> encodePng(const PngPicture& picture);

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Patches a chunk's CRC after its data was changed on purpose. `chunkStart` is
// the offset of the chunk's length field.
void fixChunkCrc(std::vector<std::uint8_t>& png, std::size_t chunkStart);

}  // namespace kit::test
