// Writes small PNGs of every colour type and depth into a folder, as the
// starting corpus for the decoder's fuzz target.

#include <png.h>

#include <cstdio>
#include <string>

#include "PngWriter.h"

using kit::test::PngPicture;

namespace {

// Every seed is 5 by 4 pixels; palette seeds get four colours with tRNS alpha for only the first
// two, so one seed holds transparent, half-transparent and opaque entries.
PngPicture seed(int colorType, int bitDepth, bool interlaced) {
  PngPicture picture;
  picture.width = 5;
  picture.height = 4;
  picture.colorType = colorType;
  picture.bitDepth = bitDepth;
  picture.interlaced = interlaced;
  // Palette samples are indices below the four colours; other samples span the depth, e.g. 0 to 1
  // for 1-bit grey, 0 to 255 for 8-bit.
  const unsigned range = colorType == PNG_COLOR_TYPE_PALETTE ? 4u : (1u << bitDepth);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    picture.palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    picture.paletteAlpha = {0, 128};
  }
  const int count = picture.width * picture.height * kit::test::channelsOf(colorType);
  // Sample i is (7i + 3) mod range: for 1-bit grey this gives 1, 0, 1, 0, and for a palette 3, 2,
  // 1, 0.
  for (int i = 0; i < count; ++i) picture.samples.push_back(static_cast<std::uint16_t>((i * 7u + 3u) % range));
  return picture;
}

}  // namespace

// Exits with 2 unless exactly one folder is given.
int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const struct {
    int colorType;
    int bitDepth;
  } kinds[] = {{PNG_COLOR_TYPE_GRAY, 1},      {PNG_COLOR_TYPE_GRAY, 8},       {PNG_COLOR_TYPE_GRAY, 16},
               {PNG_COLOR_TYPE_PALETTE, 2},   {PNG_COLOR_TYPE_PALETTE, 8},    {PNG_COLOR_TYPE_RGB, 8},
               {PNG_COLOR_TYPE_RGB, 16},      {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, {PNG_COLOR_TYPE_RGB_ALPHA, 8},
               {PNG_COLOR_TYPE_RGB_ALPHA, 16}};
  int written = 0;
  for (const auto& kind : kinds) {
    for (bool interlaced : {false, true}) {
      // Ten kinds, each plain then interlaced, give seed0 to seed19; seed0 is plain 1-bit grey and
      // seed1 the same interlaced.
      const std::string path = std::string(argv[1]) + "/seed" + std::to_string(written++) + ".png";
      kit::test::writeFile(path, kit::test::encodePng(seed(kind.colorType, kind.bitDepth, interlaced)));
    }
  }
  return 0;
}
